#include "SqlExpressionCheck.h"

namespace velkar {

std::string CheckSqlExpression(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            char close = c == '[' ? ']' : c;
            std::size_t end = text.find(close, i + 1);
            if (end == std::string_view::npos)
                return "has an unclosed quote";
            i = end; // a doubled quote simply starts the next quoted part
            continue;
        }
        if (c == ';')
            return "holds a \";\": an index has one expression";
        if ((c == '-' && i + 1 < text.size() && text[i + 1] == '-') ||
            (c == '/' && i + 1 < text.size() && text[i + 1] == '*'))
            return "holds a comment";
        if (c == '(')
            ++depth;
        if (c == ')' && --depth < 0)
            return "closes a parenthesis it did not open";
    }
    if (depth != 0)
        return "leaves a parenthesis open";
    return {};
}

} // namespace velkar
