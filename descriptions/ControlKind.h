#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EnumRows.h"

namespace velkar {

// The kind of a field's control on the generated form.
enum class ControlKind : std::uint8_t {
    DbEdit,
    DbDateEdit,
    DbComboBox,
    DbLookupCombo,
    DbMemo,
    DbImage,
    Edit
};

// One row per kind, in the order of the enumerators.
struct ControlKindRow {
    ControlKind kind;
    std::string_view letter;    // as stored in the grid's "Look" cell; a single blank for DbEdit
    std::string_view className; // the control's class on the form
    std::string_view prefix;    // of the control's component name
    // The kind a double click in the Edit column turns it into. DbEdit to
    // DbLookupCombo form a ring; DbMemo leads on to Edit, and Edit back to
    // DbEdit, so every kind can be reached from every other.
    ControlKind next;
};

inline constexpr std::array ControlKindRows = {
    ControlKindRow{ControlKind::DbEdit, " ", "TDBEdit", "edt", ControlKind::DbDateEdit},
    ControlKindRow{ControlKind::DbDateEdit, "D", "TDBDateEdit", "edt", ControlKind::DbComboBox},
    ControlKindRow{ControlKind::DbComboBox, "C", "TDBComboBox", "cbx", ControlKind::DbLookupCombo},
    ControlKindRow{ControlKind::DbLookupCombo, "L", "TRxDBLookupCombo", "lcb", ControlKind::DbEdit},
    ControlKindRow{ControlKind::DbMemo, "M", "TDBMemo", "mem", ControlKind::DbImage},
    ControlKindRow{ControlKind::DbImage, "G", "TDBImage", "img", ControlKind::Edit},
    ControlKindRow{ControlKind::Edit, "T", "TEdit", "edt", ControlKind::DbEdit},
};

constexpr int ControlKindCount = int(ControlKindRows.size());

static_assert(RowsFollowEnumerators(ControlKindRows, &ControlKindRow::kind),
              "a control kind row out of place");

constexpr const ControlKindRow& KindRow(ControlKind kind) {
    return RowOf(ControlKindRows, kind);
}
constexpr std::string_view KindLetter(ControlKind kind) {
    return KindRow(kind).letter;
}
constexpr std::string_view KindClassName(ControlKind kind) {
    return KindRow(kind).className;
}
constexpr std::string_view KindPrefix(ControlKind kind) {
    return KindRow(kind).prefix;
}
constexpr ControlKind NextKind(ControlKind kind) {
    return KindRow(kind).next;
}

// The kind of a "Look" cell by its first character, taken as a capital;
// "E", a blank and anything else is DbEdit.
ControlKind KindFromLetter(std::string_view text);

} // namespace velkar
