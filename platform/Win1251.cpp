#include "platform/Win1251.h"

#include <array>
#include <cstdint>
#include <string>

namespace velkar {

namespace {

// Unicode of bytes 0x80 to 0xFF. Our own table rather than a codec library:
// the usual codecs drop the one undefined byte 0x98, which we keep as U+0098
// so that every byte survives a round trip.
constexpr std::array<char16_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Capitals of the letters outside ASCII and 0xE0-0xFF that have one.
// A table laid out by hand.
// clang-format off
constexpr std::array<std::pair<unsigned char, unsigned char>, 15> OtherCapitals = {{
    {0x83, 0x81}, {0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F},
    {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5}, {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD},
    {0xBF, 0xAF},
}};
// clang-format on

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at text[i], advancing i; U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    auto b = static_cast<unsigned char>(text[i++]);
    if (b < 0x80)
        return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}

int ByteOf(char32_t c) {
    if (c < 0x80)
        return int(c);
    for (std::size_t k = 0; k < HighHalf.size(); ++k)
        if (HighHalf[k] == c)
            return int(0x80 + k);
    return -1;
}

} // namespace

std::string Win1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    // ASCII stays as it is, a run at a time.
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80)
            ++run;
        out.append(text.data() + i, run - i);
        if (run == text.size())
            break;
        AppendUtf8(out, char32_t(HighHalf[static_cast<unsigned char>(text[run]) - 0x80]));
        i = run;
    }
    return out;
}

std::string Utf8ToWin1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        char32_t c = NextCodePoint(text, i);
        int b = ByteOf(c);
        if (b < 0)
            throw EncodingError("The character \"" + std::string(text.substr(start, i - start)) +
                                "\" has no Windows-1251 form: use Latin or Cyrillic letters, digits and "
                                "common signs");
        out += char(b);
    }
    return out;
}

namespace {

constexpr unsigned char CapitalOf(unsigned char b) {
    if (b >= 'a' && b <= 'z')
        return static_cast<unsigned char>(b - 32);
    if (b >= 0xE0)
        return static_cast<unsigned char>(b - 32);
    for (const auto& pair : OtherCapitals)
        if (b == pair.first)
            return pair.second;
    return b;
}

// Every byte's capital, looked up rather than computed: the description file
// reader upper-cases every key it indexes and looks up.
constexpr std::array<unsigned char, 256> Capitals = [] {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = CapitalOf(static_cast<unsigned char>(b));
    return table;
}();

} // namespace

char UpperCase1251(char c) {
    return char(Capitals[static_cast<unsigned char>(c)]);
}

std::string UpperCase1251(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpperCase1251(c);
    return out;
}

bool SameText1251(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperCase1251(a[i]) != UpperCase1251(b[i]))
            return false;
    return true;
}

} // namespace velkar
