/*
 * Finds a control kind by its capitalised first letter in ControlKindRows, with DbEdit for empty
 * or unmatched text.
 */
#include "ControlKind.h"

namespace velkar {

ControlKind KindFromLetter(std::string_view text) {
    if (text.empty())
        return ControlKind::DbEdit;
    char first = text[0] >= 'a' && text[0] <= 'z' ? char(text[0] - 'a' + 'A') : text[0];
    for (const ControlKindRow& row : ControlKindRows)
        if (row.letter[0] == first)
            return row.kind;
    return ControlKind::DbEdit;
}

} // namespace velkar
