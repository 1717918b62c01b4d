#pragma once
#include <array>
#include <string_view>

#include "DescriptionRecords.h"
#include "NameTables.h"
#include "dbbridge/formats/DbfHeader.h"

namespace velkar {

// Whole numbers are kept as text of a width. A whole number field describes
// as one of the engine's integer types only at the one width that type is
// created with; every other width describes as a number of that precision
// (ftBCD), which creates the same field back. The widths are those whose
// every value the type holds: 4 digits for a smallint, 9 for an integer.
struct DbfWholeNumber {
    FieldType fieldType;
    int width;
};

constexpr std::array<DbfWholeNumber, 2> DbfWholeNumbers = {{{ftSmallint, 4}, {ftInteger, 9}}};

// Width and decimals of the number field an ftFloat is created as.
constexpr int DbfFloatWidth = 20;
constexpr int DbfFloatDecimals = 4;

// The engine's view of a stored column, nearest of the 23 field types for
// each type letter of the table's family. Numbers kept as text (N, F) are
// ftFloat with their width as precision; binary doubles (dBASE 7 O, FoxPro B)
// are ftFloat without one, as they have no fixed count of digits. Throws EngineError for a type
// letter no dBASE or FoxPro version uses.
FieldDescription DescribeDbfColumn(std::string_view table, const DbfColumn& column, DbfFamily family);

// Columns that are not fields of the table (Visual FoxPro's _NullFlags).
bool IsDbfSystemColumn(const DbfColumn& column);

} // namespace velkar
