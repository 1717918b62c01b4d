#include "BinaryFormReader.h"

#include "FormConversionError.h"

namespace velkar {

namespace {

// The characters of a name as the form text lexer reads them.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// Identifiers, joined by single dots.
bool IsDottedIdentifier(std::string_view name) {
    bool partStart = true;
    for (char c : name) {
        if (partStart ? !IsNameStart(c) : !(IsNameChar(c) || c == '.'))
            return false;
        partStart = c == '.';
    }
    return !name.empty() && !partStart;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20) || !IsNameChar(a[i]))
            return false;
    return true;
}

// The name as it can be shown: printable ASCII as it is, other bytes as #code.
std::string Shown(std::string_view name) {
    std::string shown;
    for (char c : name) {
        auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F && c != '\'')
            shown += c;
        else
            shown += "#" + std::to_string(code);
    }
    return shown;
}

} // namespace

void BinaryFormReader::Fail(std::size_t offset, const std::string& what) const {
    throw FormBinaryError("Damaged binary form data: " + what + " (offset " + std::to_string(offset) +
                          " of the component stream)");
}

std::uint8_t BinaryFormReader::PeekByte() const {
    if (AtEnd())
        Fail("the data ends early");
    return static_cast<std::uint8_t>(data_[pos_]);
}

std::uint8_t BinaryFormReader::Byte() {
    std::uint8_t value = PeekByte();
    ++pos_;
    return value;
}

bool BinaryFormReader::TakeEndOfList() {
    if (PeekType() != ValueType::Null)
        return false;
    ++pos_;
    return true;
}

std::string_view BinaryFormReader::Bytes(std::uint64_t count) {
    if (count > data_.size() - pos_)
        Fail("a length of " + std::to_string(count) + " bytes runs past the end of the data (" +
             std::to_string(data_.size() - pos_) + " bytes remain)");
    std::string_view part = data_.substr(pos_, count);
    pos_ += count;
    return part;
}

std::uint64_t BinaryFormReader::Little(int size) {
    std::string_view raw = Bytes(std::uint64_t(size));
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(raw[i])) << (8 * i);
    return value;
}

std::string_view BinaryFormReader::Name(std::string_view what,
                                        std::initializer_list<std::string_view> reserved) {
    std::size_t start = pos_;
    std::string_view name = ShortString();
    CheckName(start, name, what, reserved);
    return name;
}

void BinaryFormReader::CheckName(std::size_t offset, std::string_view name, std::string_view what,
                                 std::initializer_list<std::string_view> reserved) const {
    if (!IsDottedIdentifier(name))
        Fail(offset, std::string(what) + " '" + Shown(name) + "' is not an identifier");
    for (std::string_view word : reserved)
        if (SameWord(name, word))
            Fail(offset, std::string(what) + " '" + Shown(name) + "' is a reserved word of the form text");
}

std::int64_t BinaryFormReader::IntegerOfType(ValueType type) {
    switch (type) {
    case ValueType::Int8:
        return static_cast<std::int8_t>(Byte());
    case ValueType::Int16:
        return static_cast<std::int16_t>(U16());
    case ValueType::Int32:
        return static_cast<std::int32_t>(U32());
    case ValueType::Int64:
        return static_cast<std::int64_t>(U64());
    default:
        Fail(pos_ - 1, "integer expected, found value type " + std::to_string(int(type)));
    }
}

} // namespace velkar
