#pragma once
#include <array>
#include <string_view>

namespace velkar {

// The kind of a field's control on the generated form, 0 to 6.
using ControlKind = int;
constexpr ControlKind kindLookup = 3;
constexpr int ControlKindCount = 7;

// Letters as stored in the grid's "Look" cell; kind 0 is a single blank.
constexpr std::array<std::string_view, ControlKindCount> KindLetters = {" ", "D", "C", "L", "M", "G", "T"};
constexpr std::array<std::string_view, ControlKindCount> KindClassNames = {
    "TDBEdit", "TDBDateEdit", "TDBComboBox", "TRxDBLookupCombo", "TDBMemo", "TDBImage", "TEdit"};
constexpr std::array<std::string_view, ControlKindCount> KindPrefixes = {"edt", "edt", "cbx", "lcb",
                                                                         "mem", "img", "edt"};

// First character taken as a capital: C 2, D 1, E 0, G 5, L 3, M 4, T 6; anything else 0.
ControlKind KindFromLetter(std::string_view text);
// The kind cycle: 0 -> 1 -> 2 -> 3 -> 0, 4 -> 5 -> 6 -> 0.
ControlKind NextKind(ControlKind kind);

} // namespace velkar
