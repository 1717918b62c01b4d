#include "TerminalText.h"

#include <cstdio>

namespace velkar::cli {

namespace {

std::string Hex(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// True for a byte printed as it is: no backslash, no control character, and
// not the lead byte of a C1 control character (U+0080..U+009F).
bool StandsForItself(std::string_view utf8, std::size_t i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte == '\\' || byte < 0x20 || byte == 0x7F)
        return false;
    if (byte != 0xC2 || i + 1 == utf8.size())
        return true;
    auto next = static_cast<unsigned char>(utf8[i + 1]);
    return next < 0x80 || next > 0x9F;
}

} // namespace

std::string EscapedForTerminal(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Bytes that stand for themselves go over a run at a time.
        std::size_t run = i;
        while (run < utf8.size() && StandsForItself(utf8, run))
            ++run;
        out.append(utf8.data() + i, run - i);
        if (run == utf8.size())
            break;
        i = run;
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
