#include "ControlKind.h"

namespace velkar {

ControlKind KindFromLetter(std::string_view text) {
    if (text.empty())
        return 0;
    switch (text[0]) {
    case 'C': case 'c': return 2;
    case 'D': case 'd': return 1;
    case 'G': case 'g': return 5;
    case 'L': case 'l': return 3;
    case 'M': case 'm': return 4;
    case 'T': case 't': return 6;
    default: return 0; // "E", a blank and anything else
    }
}

ControlKind NextKind(ControlKind kind) {
    // 0..3 form a ring and 4 leads to 5 and 6; after TEdit (6) the cycle
    // goes back to TDBEdit (0), so every kind can be reached from every other.
    if (kind == kindLookup || kind >= 6 || kind < 0)
        return 0;
    return kind + 1;
}

} // namespace velkar
