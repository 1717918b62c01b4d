/*
 * Turns a type name into its enumerator by scanning the rows FieldTypeName reads from.
 */
#include "FieldType.h"

#include "platform/Win1251.h"

namespace velkar {

FieldType FieldTypeFromName(std::string_view text) {
    for (const FieldTypeRow& row : FieldTypeRows)
        if (SameText1251(text, row.name))
            return row.type;
    return ftUnknown;
}

} // namespace velkar
