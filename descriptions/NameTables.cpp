#include "NameTables.h"

#include "platform/Win1251.h"

namespace velkar {

int LookupName(std::string_view text, const std::string_view* names, int count) {
    for (int i = 0; i < count; ++i)
        if (SameText1251(text, names[i]))
            return i;
    return -1;
}

int TableTypeFromName(std::string_view text) {
    int i = LookupName(text, TableTypeNames);
    return i < 0 ? 0 : i;
}

int IndexOptionFromName(std::string_view text) {
    // An unknown name, the empty text included, is option 5: no option.
    int i = LookupName(text, IndexOptionNames);
    return i < 0 ? 5 : i;
}

} // namespace velkar
