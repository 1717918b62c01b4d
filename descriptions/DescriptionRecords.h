#pragma once
#include <cstdint>
#include <string>

namespace velkar {

// One field line as read.
struct FieldDescription {
    std::string FieldName;       // at most 32 characters
    std::uint8_t FieldType = 0;  // index into FieldTypeNames
    std::uint16_t FieldSize = 0;
    std::uint16_t FieldPrecision = 0;
    bool FieldRequired = false;
};

// Index options, bits 0 to 4 of IndexDataType::IndexOptions.
enum IndexOption : int {
    ixPrimary = 0,
    ixUnique = 1,
    ixDescending = 2,
    ixCaseInsensitive = 3,
    ixExpression = 4,
};
using IndexOptionSet = std::uint8_t;
constexpr IndexOptionSet OptionBit(IndexOption o) { return IndexOptionSet(1u << o); }

// One index line as read.
struct IndexDataType {
    std::string IndexName;    // at most 32 characters
    std::string IndexFields;  // fields joined by ";", or the expression
    IndexOptionSet IndexOptions = 0;
};

enum TableType : int { ttDefault = 0, ttParadox = 1, ttDBase = 2, ttASCII = 3 };

} // namespace velkar
