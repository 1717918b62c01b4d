#pragma once
#include <string_view>

#include "DescriptionRecords.h"
#include "IndexDef.h"
#include "dbbridge/formats/ParadoxHeader.h"

namespace velkar {

// The index a secondary index file (.Xnn, or .XGn for a composite index)
// describes, on the table whose header is tableHeader and whose fields (as
// described) are fields. Its fields are the leading fields of the index
// file whose stored number names a table field of the same name; the
// primary key fields and record locators that follow do not. A single-field
// index is named after its field, a composite one by the name its header
// keeps. Throws EngineError naming the file when it names no field.
IndexDef SecondaryIndexFromHeader(std::string_view table, std::string_view file, const ParadoxHeader& index,
                                  const ParadoxHeader& tableHeader, const FieldDescriptionList& fields);

} // namespace velkar
