#include "SqlExpressionCheck.h"

namespace velkar {

namespace {

constexpr std::size_t None = std::string_view::npos;

bool IsNameByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c >= 0x80; // UTF-8 letters of other alphabets
}

// The closing mark of a quoted part that c opens in the dialect, or '\0'.
// SQLite also takes [name] and `name`; elsewhere "[" is a subscript.
char CloseOf(char c, SqlDialect dialect) {
    if (c == '\'' || c == '"')
        return c;
    if (dialect == SqlDialect::Sqlite && c == '`')
        return '`';
    if (dialect == SqlDialect::Sqlite && c == '[')
        return ']';
    return '\0';
}

// Where the quoted part opened at i ends; a doubled closing mark is one
// character of the text (not so in SQLite's [name]).
std::size_t QuotedEnd(std::string_view text, std::size_t i, char close) {
    for (std::size_t j = i + 1; j < text.size(); ++j) {
        if (text[j] != close)
            continue;
        if (close != ']' && j + 1 < text.size() && text[j + 1] == close) {
            ++j;
            continue;
        }
        return j;
    }
    return None;
}

// What no storage may see anywhere in the text.
std::string CheckCharacters(std::string_view text, SqlDialect dialect) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "holds a control character";
        if (c == '\\' && dialect == SqlDialect::Postgres)
            return "holds a backslash, which PostgreSQL may read as an escape";
    }
    return {};
}

// What is wrong with one character outside quotes at i, or "".
std::string CheckUnquoted(std::string_view text, std::size_t i) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == ';')
        return "holds a \";\": an index has one expression";
    if ((c == '-' && next == '-') || (c == '/' && next == '*'))
        return "holds a comment";
    if (c == '$')
        return "holds a \"$\" outside quotes (a dollar quote or a parameter); quote a name that has one";
    return {};
}

} // namespace

std::string CheckSqlExpression(std::string_view text, SqlDialect dialect) {
    if (std::string problem = CheckCharacters(text, dialect); !problem.empty())
        return problem;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (char close = CloseOf(c, dialect)) {
            if (c == '\'' && i > 0 && IsNameByte(static_cast<unsigned char>(text[i - 1])))
                return "holds a string with a prefix (E'...', Q'...', X'...'); write a plain '...' string";
            i = QuotedEnd(text, i, close);
            if (i == None)
                return "has an unclosed quote";
            continue;
        }
        if (std::string problem = CheckUnquoted(text, i); !problem.empty())
            return problem;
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
