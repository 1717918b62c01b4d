#include "TerminalText.h"

#include <cstdio>

namespace velkar::cli {

namespace {

std::string Hex(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string EscapedForTerminal(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (byte == '\\')
            out += "\\\\";
        else if (byte == '\t')
            out += "\\t";
        else if (byte == '\n')
            out += "\\n";
        else if (byte == '\r')
            out += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            out += Hex("\\x%02X", byte);
        else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) { // U+0080..U+009F
            out += Hex("\\u%04X", next);
            ++i;
        } else
            out += char(byte);
    }
    return out;
}

} // namespace velkar::cli
