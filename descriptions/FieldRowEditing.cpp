#include "FieldRowEditing.h"

#include "ControlKind.h"
#include "Prompter.h"

namespace velkar {

FieldRow MakeNewFieldRow(int rowNumber) {
    std::string n = std::to_string(rowNumber);
    FieldRow row;
    row.cells = {n, "Field" + n, "FieldLabel" + n, std::string(KindClassNames[0]), "+", "ftString", "10", ""};
    return row;
}

bool AddFieldRow(FieldRows& rows, Prompter& prompter) {
    if (!prompter.Confirm("Add New Field to Table Description ?", PromptIcon::Question))
        return false;
    rows.push_back(MakeNewFieldRow(int(rows.size()) + 1));
    return true;
}

bool DeleteFieldRow(FieldRows& rows, std::size_t index, Prompter& prompter) {
    if (!prompter.Confirm("Delete current Field from Table Description ?", PromptIcon::Question))
        return false;
    if (index >= rows.size())
        return false;
    rows.erase(rows.begin() + std::ptrdiff_t(index));
    return true;
}

} // namespace velkar
