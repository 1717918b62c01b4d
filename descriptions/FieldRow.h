#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

// Columns of a field row, as the field grid shows them (column 7 is hidden).
enum FieldColumn : int {
    colNumber = 0, // "№": the row number at load time, display only
    colName,       // field name in the table
    colLabel,      // label text on the form
    colEdit,       // class name of the control
    colCheck,      // non-empty when the field goes on the form
    colType,       // field type name
    colSize,       // field size in decimal
    colLook,       // kind letter (see ControlKind.h)
    FieldColumnCount
};

// Column titles of row 0, Windows-1251 ("№" is byte 0xB9).
extern const std::array<std::string, FieldColumnCount> FieldColumnTitles;

// One row of the field list; every cell is Windows-1251 text.
struct FieldRow {
    std::array<std::string, FieldColumnCount> cells;
    // Not shown in the grid: kept from the description line so that loading
    // and saving without edits loses neither. Added rows keep the defaults.
    bool required = false;
    std::uint16_t precision = 0;
    // Computed by the server (the description's Computed run): the
    // generated insert and update statements leave it out.
    bool computed = false;
    // The field's name in the file when it was loaded (empty for a row added
    // in the grid): a save renames the field's index lines after it.
    std::string loadedName;

    std::string& operator[](FieldColumn c) { return cells[c]; }
    const std::string& operator[](FieldColumn c) const { return cells[c]; }
    bool Included() const { return !cells[colCheck].empty(); }
    bool operator==(const FieldRow&) const = default;
};

using FieldRows = std::vector<FieldRow>;

// The one reading of a Size cell as a number: an optional minus and decimal
// digits, nothing else (no blanks, no plus sign, no fraction), within 32
// bits; nullopt for any other text. The layout takes every such number (a
// negative Size only narrows a control); what a field line can keep is
// narrower still (FieldSizeProblem).
std::optional<std::int32_t> SizeCellNumber(std::string_view cell);

} // namespace velkar
