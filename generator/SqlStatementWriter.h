#pragma once
#include <string>
#include <string_view>

#include "GenerationRequest.h"
#include "LineWriter.h"

namespace velkar {

// The SQL of the generated datasets. A description name stands for the SQL
// table SqlTableName gives (no file extension); table and field names are
// written as the storage reads them back (request.SqlNames), quoted where
// they need it. The query kind (TQuery) always quotes its table, as it may
// go to any alias. A parameter is named after its field, in double quotes
// when the name is no plain identifier.

// "SELECT * FROM table" for a described table of the request's kind.
std::string SelectStatement(const GenerationRequest& request, std::string_view table);

// The detail's select statement: every row of the detail table, or with link
// fields only those matching the master's current record. The parameters
// are named after the master fields, so the data source fills them.
std::string DetailSelectStatement(const GenerationRequest& request);

// Writes the delete, insert, re-read and update statements of a FIB+ or IBX
// dataset (request.DatasetKind) on the main table as four string-list
// properties (4 blanks first). They name every row of request.FieldRows,
// included or not, in grid order, except that insert and update leave out
// the rows the server computes; the key is the first row's Name. Empty
// rows give the same blocks with an empty key and an empty last name, so
// every list stays closed.
void WriteSqlStatements(LineWriter& out, const GenerationRequest& request);

// How a target's dataset keeps its keyed statements: the parameter mark
// ('?' FIB+ and IBX, ':' SQLdb), the property of the UPDATE statement, and
// whether a re-read statement (RefreshSQL) goes with them.
// The key is request.KeyFields when useKeyFields and there are any (joined
// by AND, one a line), else the first row's Name.
struct KeyedStatements {
    char mark;
    std::string_view modifyProperty;
    bool refresh;
    bool useKeyFields = false;
};
void WriteSqlStatements(LineWriter& out, const GenerationRequest& request, const KeyedStatements& style);

} // namespace velkar
