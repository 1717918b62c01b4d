/*
 * Holds the grid's column titles and the strict number reading of a Size cell.
 */
#include "FieldRow.h"

#include <charconv>

namespace velkar {

// "№" is byte 0xB9 in Windows-1251.
const std::array<std::string, FieldColumnCount> FieldColumnTitles = {"\xB9",  "Name", "Label", "Edit",
                                                                     "Check", "Type", "Size",  "Look"};

std::optional<std::int32_t> SizeCellNumber(std::string_view cell) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars stops at the first character it cannot use: "12a" gives 12, and only the end test
    // refuses it.
    if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size())
        return std::nullopt;
    return value;
}

} // namespace velkar
