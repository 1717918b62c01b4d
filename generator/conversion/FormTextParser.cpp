#include "FormTextParser.h"

#include <cmath>
#include <limits>

#include "FormTextError.h"

namespace velkar {

namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kMaxDataLength = std::numeric_limits<std::int32_t>::max();
constexpr long double kCurrencyLimit = 9.2e18L;
constexpr std::size_t kReportEvery = std::size_t(1) << 20;

bool SameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    return true;
}

} // namespace

// The stream is shorter than its text in all but contrived forms; room for
// the whole text and the resource header spares growing it by copies.
FormTextParser::FormTextParser(std::string_view text, std::function<void(std::size_t)> readBehind)
    : lexer_(text), readBehind_(std::move(readBehind)) {
    out_.Reserve(text.size() + 512);
    nextReport_ = readBehind_ ? kReportEvery : std::size_t(-1);
}

void FormTextParser::ReportRead() {
    readBehind_(lexer_.position());
    nextReport_ = lexer_.position() + kReportEvery;
}

std::string FormTextParser::ParseStream() {
    Advance();
    if (!AtObjectStart())
        FailExpected("'object', 'inherited' or 'inline'");
    out_.Signature();
    ParseObject();
    if (token_.kind != TokenKind::EndOfText)
        FailExpected("end of file after the last 'end'");
    return out_.Take();
}

void FormTextParser::Fail(const std::string& detail) const {
    throw FormTextError(token_.line, token_.column, detail);
}

void FormTextParser::FailExpected(const std::string& what) const {
    Fail(what + " expected but " + DescribeToken(token_) + " found");
}

bool FormTextParser::IsKeyword(std::string_view word) const {
    return token_.kind == TokenKind::Symbol && SameAscii(token_.text, word);
}

bool FormTextParser::AtObjectStart() const {
    return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline");
}

void FormTextParser::Expect(char c, const char* where) {
    if (!IsChar(c))
        FailExpected(std::string("'") + c + "'" + (where ? std::string(" ") + where : std::string()));
    Advance();
}

void FormTextParser::Enter() {
    if (++depth_ > kMaxFormNesting)
        Fail("nesting deeper than " + std::to_string(kMaxFormNesting) + " levels");
}

std::string FormTextParser::TakeName(const char* what) {
    if (token_.kind != TokenKind::Symbol)
        FailExpected(what);
    if (token_.text.size() > kMaxNameLength)
        Fail(std::string(what) + " longer than 255 characters");
    std::string name = std::move(token_.text);
    Advance();
    return name;
}

std::int32_t FormTextParser::TakePosition() {
    if (token_.kind != TokenKind::Integer)
        FailExpected("position number");
    if (token_.integer < std::numeric_limits<std::int32_t>::min() ||
        token_.integer > std::numeric_limits<std::int32_t>::max())
        Fail("position number out of range: " + token_.text);
    auto value = static_cast<std::int32_t>(token_.integer);
    Advance();
    Expect(']', "after the position number");
    return value;
}

void FormTextParser::ParseObject() {
    Enter();
    ParseObjectHeader();
    while (!AtObjectStart() && !IsKeyword("end"))
        ParseProperty("property name, 'object' or 'end'");
    out_.EndOfList();
    while (!IsKeyword("end")) {
        if (!AtObjectStart())
            FailExpected("'object', 'inherited', 'inline' or 'end'");
        ParseObject();
    }
    Advance();
    out_.EndOfList();
    Leave();
}

void FormTextParser::ParseObjectHeader() {
    std::uint8_t flags = 0;
    if (IsKeyword("inherited"))
        flags |= FilerInherited;
    else if (IsKeyword("inline"))
        flags |= FilerInline;
    Advance();
    std::string name;
    FormTextToken classToken = token_;
    // 'end' is never a name here: it means the header was left unfinished.
    if (IsKeyword("end"))
        FailExpected("object name or class name");
    std::string className = TakeName("object name or class name");
    if (IsChar(':')) {
        Advance();
        name = std::move(className);
        classToken = token_;
        if (IsKeyword("end"))
            FailExpected("class name");
        className = TakeName("class name");
    }
    // A length byte of 0xF0 or more would read back as the flags prefix.
    if (className.size() > kMaxClassNameLength)
        throw FormTextError(classToken.line, classToken.column,
                            "class name longer than " + std::to_string(kMaxClassNameLength) + " characters");
    bool hasPosition = IsChar('[');
    std::int32_t position = 0;
    if (hasPosition) {
        Advance();
        position = TakePosition();
        flags |= FilerChildPos;
    }
    if (flags != 0) {
        out_.Byte(0xF0 | flags);
        if (hasPosition)
            out_.Integer(position);
    }
    if (rootClass_.empty() && depth_ == 1)
        rootClass_ = className;
    out_.ShortString(className);
    out_.ShortString(name);
}

void FormTextParser::ParseProperty(const char* expected) {
    if (token_.kind != TokenKind::Symbol)
        FailExpected(expected);
    std::string name = TakeName("property name");
    while (IsChar('.')) {
        Advance();
        name += '.';
        name += TakeName("property name after '.'");
    }
    if (name.size() > kMaxNameLength)
        Fail("property name longer than 255 characters");
    out_.ShortString(name);
    Expect('=', "after the property name");
    ParseValue();
}

void FormTextParser::ParseValue() {
    switch (token_.kind) {
    case TokenKind::Integer:
        out_.Integer(token_.integer);
        Advance();
        return;
    case TokenKind::Float:
        ParseFloat();
        return;
    case TokenKind::String:
        ParseString();
        return;
    case TokenKind::Symbol:
        ParseIdent();
        return;
    case TokenKind::Char:
        switch (token_.text[0]) {
        case '[':
            ParseSet();
            return;
        case '(':
            ParseList();
            return;
        case '<':
            ParseCollection();
            return;
        case '{':
            ParseBinary();
            return;
        }
        break;
    case TokenKind::EndOfText:
        break;
    }
    FailExpected("property value");
}

void FormTextParser::ParseFloat() {
    long double value = token_.real;
    switch (token_.floatSuffix) {
    case 's':
        if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
            Fail("number out of range for a Single: " + token_.text);
        out_.Single(static_cast<float>(value));
        break;
    case 'd':
        if (!(std::fabs(value) <= std::numeric_limits<double>::max()))
            Fail("number out of range for a date: " + token_.text);
        out_.Date(static_cast<double>(value));
        break;
    case 'c':
        // The text holds the currency value times 10000, as stored.
        if (!(std::fabs(value) < kCurrencyLimit))
            Fail("currency value out of range: " + token_.text);
        out_.Currency(std::llround(value));
        break;
    default:
        out_.Extended(value);
    }
    Advance();
}

// Parts joined by '+' make one string; it is wide when any part holds a
// character code above 127.
void FormTextParser::ParseString() {
    std::u16string units = std::move(token_.units);
    bool wide = token_.wide;
    Advance();
    while (IsChar('+')) {
        Advance();
        if (token_.kind != TokenKind::String)
            FailExpected("string after '+'");
        units += token_.units;
        wide = wide || token_.wide;
        Advance();
    }
    if (units.size() > kMaxDataLength)
        Fail("string too long");
    if (wide) {
        out_.WideString(units);
        return;
    }
    std::string bytes(units.size(), '\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        bytes[i] = static_cast<char>(units[i]);
    out_.String(bytes);
}

void FormTextParser::ParseIdent() {
    if (IsKeyword("true"))
        out_.Boolean(true);
    else if (IsKeyword("false"))
        out_.Boolean(false);
    else if (IsKeyword("nil"))
        out_.Type(ValueType::Nil);
    else {
        if (token_.text.size() > kMaxNameLength)
            Fail("identifier longer than 255 characters");
        out_.Ident(token_.text);
    }
    Advance();
}

void FormTextParser::ParseSet() {
    Advance();
    out_.Type(ValueType::Set);
    if (!IsChar(']')) {
        for (;;) {
            out_.ShortString(TakeName("set element"));
            if (IsChar(']'))
                break;
            Expect(',', "or ']' in the set");
        }
    }
    Advance();
    out_.ShortString({});
}

void FormTextParser::ParseList() {
    Enter();
    Advance();
    out_.Type(ValueType::List);
    while (!IsChar(')')) {
        if (token_.kind == TokenKind::EndOfText)
            FailExpected("')'");
        ParseValue();
    }
    Advance();
    out_.EndOfList();
    Leave();
}

void FormTextParser::ParseCollection() {
    Enter();
    Advance();
    out_.Type(ValueType::Collection);
    while (!IsChar('>')) {
        if (!IsKeyword("item"))
            FailExpected("'item' or '>'");
        Advance();
        if (IsChar('[')) {
            Advance();
            out_.Integer(TakePosition());
        }
        out_.Type(ValueType::List);
        while (!IsKeyword("end"))
            ParseProperty("property name or 'end'");
        Advance();
        out_.EndOfList();
    }
    Advance();
    out_.EndOfList();
    Leave();
}

void FormTextParser::ParseBinary() {
    std::string data;
    lexer_.ReadHexData(data);
    if (data.size() > kMaxDataLength)
        Fail("binary data too long");
    out_.Binary(data);
    Advance();
}

} // namespace velkar
