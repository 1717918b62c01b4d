#pragma once
#include "FieldDef.h"
#include "IndexDef.h"

namespace velkar {

// Everything a driver reads from or creates in storage: fields in table
// order, then indexes (a primary index first).
struct TableStructure {
    FieldDefList fields;
    IndexDefList indexes;
};

} // namespace velkar
