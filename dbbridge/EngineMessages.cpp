#include "EngineMessages.h"

#include "NameTables.h"
#include "Win1251.h"

namespace velkar {

std::string Utf8(std::string_view win1251) {
    return Win1251ToUtf8(win1251);
}

std::string TableMessage(std::string_view table, std::string_view text) {
    return "Table " + Utf8(table) + ": " + std::string(text);
}

std::string FieldMessage(std::string_view table, std::string_view field, std::string_view text) {
    return "Table " + Utf8(table) + ", field " + Utf8(field) + ": " + std::string(text);
}

std::string ComputedFieldNote(std::string_view kind) {
    return "a computed column (" + std::string(kind) +
           ") is kept as a field marked computed: the generated insert and update statements leave it out, "
           "and creating the description makes a stored field";
}

std::string IndexMessage(std::string_view table, const IndexDef& index, std::string_view text) {
    std::string which;
    if (!index.Name.empty())
        which = "index " + Utf8(index.Name);
    else
        which = index.Has(ixPrimary) ? "primary index" : "unnamed index";
    return "Table " + Utf8(table) + ", " + which + ": " + std::string(text);
}

std::string FieldTypeText(int type) {
    if (type >= 0 && type < FieldTypeCount)
        return std::string(FieldTypeNames[type]);
    return "field type " + std::to_string(type);
}

} // namespace velkar
