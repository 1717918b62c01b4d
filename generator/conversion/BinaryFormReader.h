#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ValueType.h"

namespace velkar {

// Reads the values of a binary component stream. Every length is checked
// against the bytes that remain before anything is read or allocated; a
// damaged stream throws FormBinaryError naming the offset.
class BinaryFormReader {
public:
    explicit BinaryFormReader(std::string_view stream) : data_(stream) {}

    std::size_t offset() const { return pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    [[noreturn]] void Fail(const std::string& what) const { Fail(pos_, what); }
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const;

    std::uint8_t Byte();
    std::uint8_t PeekByte() const;
    ValueType Type() { return static_cast<ValueType>(Byte()); }
    ValueType PeekType() const { return static_cast<ValueType>(PeekByte()); }
    // The value-type byte 0 that ends lists, properties and children: consumed when there.
    bool TakeEndOfList();
    std::string_view Bytes(std::uint64_t count);
    std::uint16_t U16() { return std::uint16_t(Little(2)); }
    std::uint32_t U32() { return std::uint32_t(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    // Length byte and text.
    std::string_view ShortString() { return Bytes(Byte()); }
    // A name (length byte and text) that form text holds as it is: an
    // identifier, or identifiers joined by dots (Font.Style), and none of the
    // words in reserved (compared without regard to case), which the form
    // text would read as something else. Anything else fails, naming what.
    std::string_view Name(std::string_view what, std::initializer_list<std::string_view> reserved = {});
    // The same check for a name read at offset.
    void CheckName(std::size_t offset, std::string_view name, std::string_view what,
                   std::initializer_list<std::string_view> reserved = {}) const;
    // An integer after its value-type byte (Int8, Int16, Int32 or Int64).
    std::int64_t IntegerOfType(ValueType type);

private:
    std::uint64_t Little(int size);

    std::string_view data_;
    std::size_t pos_ = 0;
};

} // namespace velkar
