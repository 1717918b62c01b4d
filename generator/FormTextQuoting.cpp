#include "FormTextQuoting.h"

namespace velkar {

std::string QuotedString(std::string_view text) {
    if (text.empty())
        return "''";
    std::string out;
    out.reserve(text.size() + 2);
    bool inQuotes = false;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (code < 32) {
            if (inQuotes)
                out += '\'';
            inQuotes = false;
            out += '#' + std::to_string(code);
            continue;
        }
        if (!inQuotes)
            out += '\'';
        inQuotes = true;
        out += c;
        if (c == '\'')
            out += '\'';
    }
    if (inQuotes)
        out += '\'';
    return out;
}

} // namespace velkar
