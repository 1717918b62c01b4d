#pragma once
#include <cstdint>

namespace velkar {

// The value-type byte that starts every value of the binary component stream.
// The numbers are fixed by the binary form file format.
enum class ValueType : std::uint8_t {
    Null = 0, // end of a list, of properties, of children
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5, // 80-bit float
    String = 6,   // length byte, single-byte text
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12, // 32-bit length, single-byte text
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16, // 64-bit integer, the value times 10000
    Date = 17,     // 64-bit float
    WString = 18,  // 32-bit length in UTF-16 units
    Int64 = 19,
    Utf8String = 20, // read only: written by later versions of the platform
};

// Object header flags, in the low nibble of a prefix byte whose high nibble is 0xF.
enum FilerFlag : std::uint8_t {
    FilerInherited = 1,
    FilerChildPos = 2,
    FilerInline = 4,
};

} // namespace velkar
