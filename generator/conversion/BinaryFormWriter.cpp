#include "BinaryFormWriter.h"

#include <bit>
#include <limits>

#include "ExtendedFloat.h"

namespace velkar {

namespace {

template <typename T> bool Fits(std::int64_t value) {
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

} // namespace

void BinaryFormWriter::ShortString(std::string_view text) {
    Byte(static_cast<std::uint8_t>(text.size()));
    bytes_.append(text);
}

void BinaryFormWriter::Integer(std::int64_t value) {
    if (Fits<std::int8_t>(value)) {
        Type(ValueType::Int8);
        Raw(static_cast<std::int8_t>(value));
    } else if (Fits<std::int16_t>(value)) {
        Type(ValueType::Int16);
        Raw(static_cast<std::int16_t>(value));
    } else if (Fits<std::int32_t>(value)) {
        Type(ValueType::Int32);
        Raw(static_cast<std::int32_t>(value));
    } else {
        Type(ValueType::Int64);
        Raw(value);
    }
}

void BinaryFormWriter::String(std::string_view text) {
    if (text.size() <= std::numeric_limits<std::uint8_t>::max()) {
        Type(ValueType::String);
        ShortString(text);
    } else {
        Type(ValueType::LString);
        Raw(static_cast<std::uint32_t>(text.size()));
        bytes_.append(text);
    }
}

void BinaryFormWriter::WideString(std::u16string_view text) {
    Type(ValueType::WString);
    Raw(static_cast<std::uint32_t>(text.size()));
    for (char16_t unit : text)
        Raw(static_cast<std::uint16_t>(unit));
}

void BinaryFormWriter::Ident(std::string_view name) {
    Type(ValueType::Ident);
    ShortString(name);
}

void BinaryFormWriter::Extended(long double value) {
    Type(ValueType::Extended);
    for (unsigned char b : ToExtendedBytes(value))
        Byte(b);
}

void BinaryFormWriter::Single(float value) {
    Type(ValueType::Single);
    Raw(std::bit_cast<std::uint32_t>(value));
}

void BinaryFormWriter::Currency(std::int64_t scaled) {
    Type(ValueType::Currency);
    Raw(scaled);
}

void BinaryFormWriter::Date(double value) {
    Type(ValueType::Date);
    Raw(std::bit_cast<std::uint64_t>(value));
}

void BinaryFormWriter::Binary(std::string_view data) {
    Type(ValueType::Binary);
    Raw(static_cast<std::uint32_t>(data.size()));
    bytes_.append(data);
}

} // namespace velkar
