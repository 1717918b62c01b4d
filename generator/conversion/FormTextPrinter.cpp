#include "FormTextPrinter.h"

#include <algorithm>
#include <bit>
#include <type_traits>

#include "ExtendedFloat.h"
#include "FormTextParser.h"

namespace velkar {

namespace {

constexpr std::string_view kCrlf = "\r\n";
constexpr std::string_view kSignature = "TPF0";
constexpr std::size_t kStringLineLength = 64;
constexpr std::size_t kBinaryBytesPerLine = 32;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Which characters stand between quotes; the rest are written as #code.
bool InQuotes(char16_t unit, bool wide) {
    return unit >= ' ' && unit != '\'' && (!wide || unit <= 127);
}

} // namespace

std::string FormTextPrinter::Print() {
    if (in_.Bytes(kSignature.size()) != kSignature)
        in_.Fail(0, "the signature TPF0 is missing");
    PrintObject(0);
    return std::move(out_);
}

void FormTextPrinter::Enter() {
    if (++depth_ > kMaxFormNesting)
        in_.Fail("nesting deeper than " + std::to_string(kMaxFormNesting) + " levels");
}

void FormTextPrinter::NewLine(int level) {
    out_ += kCrlf;
    Indent(level);
}

void FormTextPrinter::PrintObject(int level) {
    Enter();
    Indent(level);
    PrintObjectHeader();
    out_ += kCrlf;
    while (!in_.TakeEndOfList())
        PrintProperty(level + 1);
    while (!in_.TakeEndOfList())
        PrintObject(level + 1);
    Indent(level);
    out_ += "end";
    out_ += kCrlf;
    Leave();
}

void FormTextPrinter::PrintObjectHeader() {
    std::uint8_t flags = 0;
    bool hasPosition = false;
    std::int64_t position = 0;
    if ((in_.PeekByte() & 0xF0) == 0xF0) {
        flags = in_.Byte() & 0x0F;
        if (flags & FilerChildPos) {
            hasPosition = true;
            position = in_.IntegerOfType(in_.Type());
        }
    }
    out_ += (flags & FilerInherited) ? "inherited " : (flags & FilerInline) ? "inline " : "object ";
    std::size_t classAt = in_.offset();
    std::string_view className = in_.Name("the class name", {"end"});
    // A longer class name would read back as the flags prefix.
    if (className.size() > kMaxClassNameLength)
        in_.Fail(classAt,
                 "the class name is longer than " + std::to_string(kMaxClassNameLength) + " characters");
    std::size_t nameAt = in_.offset();
    std::string_view name = in_.ShortString();
    if (!name.empty())
        in_.CheckName(nameAt, name, "the component name", {"end"});
    if (!name.empty()) {
        out_ += name;
        out_ += ": ";
    }
    out_ += className;
    if (hasPosition)
        out_ += " [" + std::to_string(position) + "]";
}

void FormTextPrinter::PrintProperty(int level) {
    Indent(level);
    out_ += in_.Name("the property name", {"object", "inherited", "inline", "end"});
    out_ += " = ";
    PrintValue(level);
    out_ += kCrlf;
}

void FormTextPrinter::PrintValue(int level) {
    std::size_t start = in_.offset();
    ValueType type = in_.Type();
    switch (type) {
    case ValueType::List:
        return PrintList(level);
    case ValueType::Int8:
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
        out_ += std::to_string(in_.IntegerOfType(type));
        return;
    case ValueType::Extended: {
        ExtendedBytes raw{};
        std::string_view bytes = in_.Bytes(raw.size());
        std::copy(bytes.begin(), bytes.end(), raw.begin());
        out_ += FormatExtended(FromExtendedBytes(raw));
        return;
    }
    case ValueType::Single:
        out_ += FormatSingle(std::bit_cast<float>(in_.U32())) + "s";
        return;
    case ValueType::Currency:
        out_ += std::to_string(static_cast<std::int64_t>(in_.U64())) + "c";
        return;
    case ValueType::Date:
        out_ += FormatDouble(std::bit_cast<double>(in_.U64())) + "d";
        return;
    case ValueType::String:
        return PrintString(in_.ShortString(), false, level);
    case ValueType::LString:
        return PrintString(in_.Bytes(in_.U32()), false, level);
    case ValueType::WString:
        return PrintString(std::u16string_view(ReadWide(in_.U32())), true, level);
    case ValueType::Utf8String:
        return PrintString(std::u16string_view(ReadUtf8(in_.U32())), true, level);
    case ValueType::Ident:
        out_ += in_.Name("the identifier", {"true", "false", "nil"});
        return;
    case ValueType::False:
        out_ += "False";
        return;
    case ValueType::True:
        out_ += "True";
        return;
    case ValueType::Nil:
        out_ += "nil";
        return;
    case ValueType::Binary:
        return PrintBinary(level);
    case ValueType::Set:
        return PrintSet();
    case ValueType::Collection:
        return PrintCollection(level);
    case ValueType::Null:
        break;
    }
    in_.Fail(start, "unknown value type " + std::to_string(int(type)));
}

void FormTextPrinter::PrintList(int level) {
    Enter();
    out_ += '(';
    while (!in_.TakeEndOfList()) {
        NewLine(level + 1);
        PrintValue(level + 1);
    }
    out_ += ')';
    Leave();
}

void FormTextPrinter::PrintCollection(int level) {
    Enter();
    out_ += '<';
    while (!in_.TakeEndOfList()) {
        NewLine(level + 1);
        out_ += "item";
        ValueType next = in_.PeekType();
        if (next == ValueType::Int8 || next == ValueType::Int16 || next == ValueType::Int32) {
            in_.Byte();
            out_ += " [" + std::to_string(in_.IntegerOfType(next)) + "]";
        }
        if (in_.Type() != ValueType::List)
            in_.Fail(in_.offset() - 1, "a collection item does not start with a list");
        out_ += kCrlf;
        while (!in_.TakeEndOfList())
            PrintProperty(level + 2);
        Indent(level + 1);
        out_ += "end";
    }
    out_ += '>';
    Leave();
}

void FormTextPrinter::PrintSet() {
    out_ += '[';
    bool first = true;
    for (std::size_t at = in_.offset();; at = in_.offset()) {
        std::string_view name = in_.ShortString();
        if (name.empty())
            break;
        in_.CheckName(at, name, "the set element");
        if (!first)
            out_ += ", ";
        out_ += name;
        first = false;
    }
    out_ += ']';
}

void FormTextPrinter::PrintBinary(int level) {
    std::string_view data = in_.Bytes(in_.U32());
    out_ += '{';
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i % kBinaryBytesPerLine == 0)
            NewLine(level + 1);
        auto b = static_cast<unsigned char>(data[i]);
        out_ += kHexDigits[b >> 4];
        out_ += kHexDigits[b & 0x0F];
    }
    out_ += '}';
}

// Quoted runs and #codes, cut every 64 characters into lines joined by " +";
// a string longer than one line starts on a line of its own. Narrow strings
// keep their bytes; wide ones write every character above 127 as #code.
template <typename Text> void FormTextPrinter::PrintString(Text text, bool wide, int level) {
    if (text.empty()) {
        out_ += "''";
        return;
    }
    auto unit = [&](std::size_t i) {
        return char16_t(static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i]));
    };
    if (text.size() > kStringLineLength)
        NewLine(level + 1);
    std::size_t i = 0;
    std::size_t lineStart = 0;
    while (i < text.size()) {
        if (InQuotes(unit(i), wide)) {
            out_ += '\'';
            do
                out_ += static_cast<char>(unit(i++));
            while (i < text.size() && InQuotes(unit(i), wide) && i - lineStart < kStringLineLength);
            out_ += '\'';
        } else {
            out_ += '#';
            out_ += std::to_string(unsigned(unit(i++)));
        }
        if (i - lineStart >= kStringLineLength && i < text.size()) {
            out_ += " +";
            NewLine(level + 1);
            lineStart = i;
        }
    }
}

std::u16string FormTextPrinter::ReadWide(std::uint32_t units) {
    std::string_view raw = in_.Bytes(std::uint64_t(units) * 2);
    std::u16string text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i)
        text[i] = char16_t(static_cast<unsigned char>(raw[2 * i]) |
                           (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    return text;
}

// Strings of later platform versions; shown like wide strings.
std::u16string FormTextPrinter::ReadUtf8(std::uint32_t bytes) {
    std::size_t start = in_.offset();
    std::string_view raw = in_.Bytes(bytes);
    std::u16string text;
    for (std::size_t i = 0; i < raw.size();) {
        auto lead = static_cast<unsigned char>(raw[i++]);
        int follow = lead < 0x80           ? 0
                     : (lead >> 5) == 0x6  ? 1
                     : (lead >> 4) == 0xE  ? 2
                     : (lead >> 3) == 0x1E ? 3
                                           : -1;
        if (follow < 0 || raw.size() - i < std::size_t(follow))
            in_.Fail(start, "invalid UTF-8 text");
        char32_t code = follow == 0 ? lead : lead & (0x3F >> follow);
        for (int k = 0; k < follow; ++k) {
            auto next = static_cast<unsigned char>(raw[i++]);
            if ((next & 0xC0) != 0x80)
                in_.Fail(start, "invalid UTF-8 text");
            code = (code << 6) | (next & 0x3F);
        }
        if (code > 0x10FFFF)
            in_.Fail(start, "invalid UTF-8 text");
        if (code >= 0x10000) {
            code -= 0x10000;
            text += char16_t(0xD800 + (code >> 10));
            text += char16_t(0xDC00 + (code & 0x3FF));
        } else
            text += char16_t(code);
    }
    return text;
}

} // namespace velkar
