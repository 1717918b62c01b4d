#pragma once
#include <string>

#include "FieldRow.h"
#include "GenerationRequest.h"
#include "LineWriter.h"

namespace velkar {

// Writes the delete, insert, re-read and update statements of a FIB+ or IBX
// dataset as four string-list properties (4 blanks first). They name every
// row of rows, included or not, in grid order; the key is the first row's
// Name. An empty rows gives the same blocks with an empty key and an empty
// last name, so every list stays closed.
void WriteSqlStatements(LineWriter& out, DatasetKind kind, const std::string& tableIdent,
                        const FieldRows& rows);

} // namespace velkar
