#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ValueType.h"

namespace velkar {

// Appends the values of the binary component stream to a byte buffer,
// little-endian, each value behind its value-type byte.
class BinaryFormWriter {
public:
    // Room for bytes: memory reserved and never written costs nothing.
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    // The signature that opens every component stream.
    void Signature() { bytes_ += "TPF0"; }
    void Type(ValueType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void EndOfList() { Type(ValueType::Null); }
    // A name without value-type byte: length byte and text (at most 255 bytes).
    void ShortString(std::string_view text);

    // Written in the smallest of the 8-, 16-, 32- and 64-bit forms.
    void Integer(std::int64_t value);
    // Up to 255 bytes as String, longer as LString.
    void String(std::string_view text);
    void WideString(std::u16string_view text);
    void Ident(std::string_view name);
    void Boolean(bool value) { Type(value ? ValueType::True : ValueType::False); }
    void Extended(long double value);
    void Single(float value);
    void Currency(std::int64_t scaled);
    void Date(double value);
    void Binary(std::string_view data);

    const std::string& bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    template <typename T> void Raw(T value) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            Byte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }

    std::string bytes_;
};

} // namespace velkar
