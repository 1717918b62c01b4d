#include "FormTextLexer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>
#include <string>

#include "FormTextError.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
    return IsLetter(c) || IsDigit(c);
}
bool IsBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

// The value of a float the library calls out of range: one below the range
// of normal numbers that a long double still holds (an extended value of a
// form file prints so), else nothing. Read in the C locale, whatever the
// program's own.
std::optional<long double> SubnormalValue(const char* first, const char* last) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (cLocale == locale_t(nullptr))
        return std::nullopt;
    std::string text(first, last);
    char* end = nullptr;
    long double value = strtold_l(text.c_str(), &end, cLocale);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value == 0 ||
        std::fabs(value) >= std::numeric_limits<long double>::min())
        return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

constexpr std::string_view kPunctuation = "=:[](){}<>,.+";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr unsigned kMaxCharCode = 0xFFFF;
constexpr int kMaxHexDigits = 16;

// A text byte for a message: printable characters as themselves, the rest by code.
std::string DescribeByte(char c) {
    auto code = static_cast<unsigned char>(c);
    if (code < ' ' || code == 0x7F)
        return "character #" + std::to_string(code);
    return "character '" + Win1251ToUtf8(std::string_view(&c, 1)) + "'";
}

} // namespace

void FormTextLexer::Fail(int column, const std::string& detail) const {
    throw FormTextError(line_, column, detail);
}

void FormTextLexer::SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) {
        if (text_[pos_] == '\n') {
            ++line_;
            lineStart_ = pos_ + 1;
        }
        ++pos_;
    }
}

void FormTextLexer::Next(FormTextToken& token) {
    if (pos_ == 0 && text_.starts_with(kUtf8Bom))
        Fail(1, "the form text is UTF-8; Windows-1251 text is expected");
    SkipBlanks();
    token.line = line_;
    token.column = column();
    token.text.clear();
    if (AtEnd()) {
        token.kind = TokenKind::EndOfText;
        return;
    }
    char c = text_[pos_];
    if (IsLetter(c))
        ReadSymbol(token);
    else if (IsDigit(c) || c == '-')
        ReadNumber(token);
    else if (c == '$')
        ReadHexInteger(token);
    else if (c == '\'' || c == '#')
        ReadString(token);
    else if (kPunctuation.find(c) != std::string_view::npos) {
        token.kind = TokenKind::Char;
        token.text.assign(1, c);
        ++pos_;
    } else
        Fail(token.column, "invalid " + DescribeByte(c));
}

void FormTextLexer::ReadSymbol(FormTextToken& token) {
    std::size_t start = pos_;
    for (;;) {
        while (IsIdentChar(Peek()))
            ++pos_;
        // A dot followed by a letter continues a dotted name (Font.Style).
        if (Peek() != '.' || !IsLetter(Peek(1)))
            break;
        ++pos_;
    }
    token.kind = TokenKind::Symbol;
    token.text.assign(text_.substr(start, pos_ - start));
}

void FormTextLexer::ReadNumber(FormTextToken& token) {
    std::size_t start = pos_;
    auto skipDigits = [this] {
        std::size_t from = pos_;
        while (IsDigit(Peek()))
            ++pos_;
        return pos_ > from;
    };
    bool valid = true;
    bool isFloat = false;
    if (Peek() == '-')
        ++pos_;
    valid = skipDigits();
    if (valid && Peek() == '.') {
        ++pos_;
        skipDigits();
        isFloat = true;
    }
    if (valid && (Peek() == 'e' || Peek() == 'E')) {
        ++pos_;
        if (Peek() == '+' || Peek() == '-')
            ++pos_;
        valid = skipDigits();
        isFloat = true;
    }
    std::size_t end = pos_;
    token.floatSuffix = 0;
    char s = Peek();
    if (valid && (s == 's' || s == 'S' || s == 'c' || s == 'C' || s == 'd' || s == 'D') &&
        !IsIdentChar(Peek(1))) {
        token.floatSuffix = char(s | 0x20);
        ++pos_;
        isFloat = true;
    }
    // Whatever sticks to the number makes it one bad number (12abc, 1.5.5).
    if (IsIdentChar(Peek()) || Peek() == '.') {
        valid = false;
        while (IsIdentChar(Peek()) || Peek() == '.')
            ++pos_;
    }
    token.text.assign(text_.substr(start, pos_ - start));
    if (!valid)
        Fail(token.column, "invalid number '" + token.text + "'");
    const char* first = text_.data() + start;
    const char* last = text_.data() + end;
    if (isFloat) {
        token.kind = TokenKind::Float;
        auto [ptr, ec] = std::from_chars(first, last, token.real, std::chars_format::general);
        std::optional<long double> subnormal;
        if (ec == std::errc::result_out_of_range && ptr == last && (subnormal = SubnormalValue(first, last)))
            token.real = *subnormal;
        else if (ec != std::errc() || ptr != last)
            Fail(token.column, "number out of range '" + token.text + "'");
    } else {
        token.kind = TokenKind::Integer;
        auto [ptr, ec] = std::from_chars(first, last, token.integer);
        if (ec != std::errc() || ptr != last)
            Fail(token.column, "integer out of range '" + token.text + "'");
    }
}

void FormTextLexer::ReadHexInteger(FormTextToken& token) {
    std::size_t start = pos_++;
    std::uint64_t value = 0;
    int digits = 0;
    for (; HexDigit(Peek()) >= 0; ++pos_, ++digits)
        value = value * 16 + std::uint64_t(HexDigit(Peek()));
    bool valid = digits > 0 && !IsIdentChar(Peek());
    while (IsIdentChar(Peek()))
        ++pos_;
    token.text.assign(text_.substr(start, pos_ - start));
    if (!valid)
        Fail(token.column, "invalid number '" + token.text + "'");
    if (digits > kMaxHexDigits)
        Fail(token.column, "integer out of range '" + token.text + "'");
    token.kind = TokenKind::Integer;
    // Sixteen digits give the 64-bit pattern as it is ($FFFFFFFFFFFFFFFF is -1).
    token.integer = static_cast<std::int64_t>(value);
}

void FormTextLexer::ReadString(FormTextToken& token) {
    token.kind = TokenKind::String;
    token.units.clear();
    token.wide = false;
    for (;;) {
        if (Peek() == '\'')
            ReadQuoted(token);
        else if (Peek() == '#')
            ReadCharCode(token);
        else
            break;
    }
}

void FormTextLexer::ReadQuoted(FormTextToken& token) {
    int startColumn = column();
    ++pos_;
    for (;;) {
        if (AtEnd() || Peek() == '\r' || Peek() == '\n')
            Fail(startColumn, "unterminated string: closing quote expected before the end of the line");
        char c = text_[pos_];
        if (c == '\'') {
            if (Peek(1) != '\'') {
                ++pos_;
                return;
            }
            ++pos_;
        }
        token.units.push_back(char16_t(static_cast<unsigned char>(c)));
        ++pos_;
    }
}

void FormTextLexer::ReadCharCode(FormTextToken& token) {
    int startColumn = column();
    ++pos_;
    std::size_t start = pos_;
    unsigned value = 0;
    while (IsDigit(Peek())) {
        if (value <= kMaxCharCode)
            value = value * 10 + unsigned(Peek() - '0');
        ++pos_;
    }
    if (pos_ == start)
        Fail(startColumn, "character code expected after '#'");
    if (value > kMaxCharCode)
        Fail(startColumn,
             "character code out of range (0 to 65535): #" + std::string(text_.substr(start, pos_ - start)));
    token.units.push_back(char16_t(value));
    if (value > 127)
        token.wide = true;
}

void FormTextLexer::ReadHexData(std::string& out) {
    for (;;) {
        SkipBlanks();
        if (AtEnd())
            Fail(column(), "'}' expected but end of file found");
        if (Peek() == '}') {
            ++pos_;
            return;
        }
        int high = HexDigit(Peek());
        int low = HexDigit(Peek(1));
        if (high < 0 || low < 0) {
            bool badFirst = high < 0;
            char bad = badFirst ? Peek() : Peek(1);
            int col = column() + (badFirst ? 0 : 1);
            if (!badFirst && (bad == '}' || IsBlank(bad) || pos_ + 1 >= text_.size()))
                Fail(col, "hexadecimal digit pair expected: odd number of digits in binary data");
            Fail(col, "hexadecimal digit or '}' expected but " + DescribeByte(bad) + " found");
        }
        out.push_back(char(high * 16 + low));
        pos_ += 2;
    }
}

std::string DescribeToken(const FormTextToken& token) {
    switch (token.kind) {
    case TokenKind::EndOfText:
        return "end of file";
    case TokenKind::Symbol:
        return "'" + token.text + "'";
    case TokenKind::Integer:
    case TokenKind::Float:
        return "number " + token.text;
    case TokenKind::String:
        return "a string";
    case TokenKind::Char:
        return "'" + token.text + "'";
    }
    return {};
}

} // namespace velkar
