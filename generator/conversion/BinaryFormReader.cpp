#include "BinaryFormReader.h"

#include "FormConversionError.h"

namespace velkar {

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
