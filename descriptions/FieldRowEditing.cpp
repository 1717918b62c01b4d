/*
 * Adds, deletes and checks rows of the field list in memory, without touching a file. Adding and
 * deleting change the rows only after the prompter confirms.
 */
#include "FieldRowEditing.h"

#include "ControlKind.h"
#include "Prompter.h"
#include "platform/Win1251.h"

namespace velkar {

FieldRow MakeNewFieldRow(int rowNumber) {
    std::string n = std::to_string(rowNumber);
    FieldRow row;
    row.cells = {
        n,    "Field" + n, "FieldLabel" + n, std::string(KindClassName(ControlKind::DbEdit)), "+", "ftString",
        "10", ""};
    return row;
}

bool AddFieldRow(FieldRows& rows, Prompter& prompter) {
    if (!prompter.Confirm("Add New Field to Table Description ?", PromptIcon::Question))
        return false;
    rows.push_back(MakeNewFieldRow(int(rows.size()) + 1));
    return true;
}

std::string FieldSizeProblem(std::string_view cell) {
    // A field line keeps the size as plain digits: no sign, not even "-0".
    std::optional<std::int32_t> value = SizeCellNumber(cell);
    // A value means the cell is not empty, so front() is valid here. "-0" reads as 0 and only the
    // sign test refuses it; 65536 fails on the limit.
    if (value && cell.front() != '-' && *value >= 0 && unsigned(*value) <= MaxFieldSize)
        return {};
    return "Size '" + Win1251ToUtf8(cell) + "' is not a whole number from 0 to " +
           std::to_string(MaxFieldSize);
}

void KeepLeftOff(const FieldRows& before, FieldRows& after) {
    for (const FieldRow& old : before) {
        if (old.Included())
            continue;
        // Every row of that name is cleared; a row renamed since then no longer matches and keeps
        // its Check cell.
        for (FieldRow& row : after)
            if (row[colName] == old[colName])
                row[colCheck].clear();
    }
}

bool DeleteFieldRow(FieldRows& rows, std::size_t index, Prompter& prompter) {
    if (!prompter.Confirm("Delete current Field from Table Description ?", PromptIcon::Question))
        return false;
    // Tested after the question: an index past the end still asks, then removes nothing.
    if (index >= rows.size())
        return false;
    rows.erase(rows.begin() + std::ptrdiff_t(index));
    return true;
}

} // namespace velkar
