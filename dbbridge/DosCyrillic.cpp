#include "DosCyrillic.h"

namespace velkar {

std::string Cp866ToWin1251(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0xAF) // А..Я, а..п
            c = char(b + 0x40);
        else if (b >= 0xE0 && b <= 0xEF) // р..я
            c = char(b + 0x10);
        else if (b == 0xF0) // Ё
            c = char(0xA8);
        else if (b == 0xF1) // ё
            c = char(0xB8);
    }
    return out;
}

} // namespace velkar
