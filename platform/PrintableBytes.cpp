/*
 * Escapes byte by byte, going through unsigned char so that bytes from 0x80 up give nibble indexes
 * 0 to 15: 0xE9 becomes \xE9.
 */
#include "platform/PrintableBytes.h"

namespace velkar {

std::string PrintableBytes(std::string_view bytes) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\')
            shown += c;
        else
            shown.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 15]);
    }
    return shown;
}

} // namespace velkar
