#pragma once
#include <string>
#include <vector>

#include "GenerationRequest.h"

namespace velkar {

// Whether the LCL's datasets have a field class for a type named in a Type
// cell: a describe keeps a column without a field type (a PostgreSQL
// tsvector, a Firebird array) as ftUnknown, and ftCursor has no field class.
bool LclMapsFieldType(std::string_view typeCell);

// The Lazarus request without the rows whose type the LCL cannot map: a
// control on such a field finds no field and the form cannot open, and the
// insert and update statements could give it no value. Each row left out
// adds its warning to warnings. Throws GeneratorError when the form cannot
// do without the field: it is one of the statements' key fields, or the
// storage's connection fails on a table holding such a column at all.
GenerationRequest LeaveOutUnmappedFields(const GenerationRequest& request,
                                         std::vector<std::string>& warnings);

} // namespace velkar
