#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velkar {

// One field of a table as the engine sees it. Names are Windows-1251.
struct FieldDef {
    std::string Name;
    int DataType = 0;       // position in FieldTypeNames
    std::uint16_t Size = 0; // string length, decimals of a BCD field, memo leader; 0 where the type has none
    int Precision = 0;      // total digits of a BCD field (or of a dBASE float)
    bool Required = false;
    bool Computed = false; // the server computes it (COMPUTED BY, a generated column)

    bool operator==(const FieldDef&) const = default;
};

using FieldDefList = std::vector<FieldDef>;

} // namespace velkar
