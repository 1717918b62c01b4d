#pragma once
#include <array>
#include <string_view>

#include "FieldType.h"

namespace velkar {

constexpr std::array<std::string_view, 4> TableTypeNames = {"ttDefault", "ttParadox", "ttDBase", "ttASCII"};
constexpr std::array<std::string_view, 5> IndexOptionNames = {"ixPrimary", "ixUnique", "ixDescending",
                                                              "ixCaseInsensitive", "ixExpression"};
constexpr std::array<std::string_view, 2> BooleanNames = {"false", "true"};

// Position of the first entry equal to text when both are upper-cased
// (no trimming); -1 when none is.
int LookupName(std::string_view text, const std::string_view* names, int count);
template <std::size_t N> int LookupName(std::string_view text, const std::array<std::string_view, N>& names) {
    return LookupName(text, names.data(), int(N));
}

// 0 (ttDefault) for any other text.
int TableTypeFromName(std::string_view text);
// 0 to 4; 5 for any other text, the empty text included.
int IndexOptionFromName(std::string_view text);

} // namespace velkar
