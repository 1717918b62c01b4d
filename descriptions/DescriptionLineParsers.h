#pragma once
#include <string>
#include <string_view>

#include "DescriptionRecords.h"

namespace velkar {

// Reads one field line ("NAME",TYPE,SIZE,REQUIRED or with a precision before
// the flag); never fails: malformed parts read as 0, ftUnknown or false.
FieldDescription ParseFieldLine(std::string_view line);

// Reads one index line ("NAME", "FIELDS", option, ...); unknown options are ignored.
IndexDataType ParseIndexLine(std::string_view line);

// Both readers keep the first 32 characters of a field or index name.
constexpr std::size_t MaxLineNameLength = 32;
// The name a field or index line starts with, as written (not cut).
std::string WrittenLineName(std::string_view line);

} // namespace velkar
