#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FieldType.h"

namespace velkar {

// One field: as a description line gives it, as a driver reads it from a
// table or creates it. Names are Windows-1251.
struct FieldDescription {
    std::string FieldName; // at most 32 characters in a description line
    velkar::FieldType FieldType = ftUnknown;
    // String length, decimals of a BCD field, memo leader; 0 where the type has none.
    std::uint16_t FieldSize = 0;
    int FieldPrecision = 0; // total digits of a BCD field (or of a dBASE float)
    bool FieldRequired = false;
    // The server computes it (COMPUTED BY, a generated column) or fills it in
    // refusing any value (an identity column GENERATED ALWAYS).
    bool Computed = false;

    bool operator==(const FieldDescription&) const = default;
};

using FieldDescriptionList = std::vector<FieldDescription>;

// Index options, bits 0 to 4 of IndexDataType::IndexOptions.
enum IndexOption : int {
    ixPrimary = 0,
    ixUnique = 1,
    ixDescending = 2,
    ixCaseInsensitive = 3,
    ixExpression = 4,
};
using IndexOptionSet = std::uint8_t;
constexpr IndexOptionSet OptionBit(IndexOption o) {
    return IndexOptionSet(1u << o);
}

// One index line as read.
struct IndexDataType {
    std::string IndexName;   // at most 32 characters
    std::string IndexFields; // fields joined by ";", or the expression
    IndexOptionSet IndexOptions = 0;
};

enum TableType : int { ttDefault = 0, ttParadox = 1, ttDBase = 2, ttASCII = 3 };

} // namespace velkar
