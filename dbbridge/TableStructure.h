#pragma once
#include <string>
#include <vector>

#include "DescriptionAdditions.h"
#include "DescriptionRecords.h"
#include "IndexDef.h"

namespace velkar {

// Everything a driver reads from or creates in storage: fields in table
// order, then indexes (a primary index first).
struct TableStructure {
    FieldDescriptionList fields;
    IndexDefList indexes;
    // Its foreign keys, as the description keeps them (the table referred
    // to by its name in the same database).
    std::vector<ForeignKey> foreignKeys{};
    // What reading noticed that the user should hear about (UTF-8 messages):
    // what the definitions leave out, and why.
    std::vector<std::string> warnings{};
    // The code page the table's text is read in, where the storage keeps
    // text in a code page of its own (dBASE: the declared one, else the one
    // chosen for tables that declare none); 0 elsewhere.
    unsigned textCodePage = 0;
};

} // namespace velkar
