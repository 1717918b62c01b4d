#pragma once
#include <string>
#include <string_view>

#include "GenerationRequest.h"
#include "LineWriter.h"

namespace velkar {

// The SQL of the generated datasets. How a statement names tables and fields
// is the storage's rule, taken from UnquotedNamesOf (SqlNames.h) in one
// place: on a SQL storage a description name stands for the SQL table
// SqlTableName gives (no file extension), and names are written as the
// storage reads them back, quoted where they need it (the query kind quotes
// every table, as it may go to any alias); a parameter is named after its
// field, in double quotes when the name is no plain identifier. On a folder
// of table files (request.SqlNames empty, Delphi only) the statements keep
// their classic text: the main table by its identifier (the unit's name
// without "u"), the detail and lookup tables by their file names, fields as
// described, the query kind's table in double quotes.

// "SELECT * FROM table" of the main dataset.
std::string MainSelectStatement(const GenerationRequest& request);

// "SELECT * FROM table" of a lookup (or any other described) table.
std::string SelectStatement(const GenerationRequest& request, std::string_view table);

// The detail's select statement: every row of the detail table, or with link
// fields only those matching the master's current record. The parameters
// are named after the master fields, so the data source fills them.
std::string DetailSelectStatement(const GenerationRequest& request);

// How a dataset library keeps its keyed statements and reads their
// parameters: the parameter mark ('?' FIB+ and IBX, ':' SQLdb), the property
// of the UPDATE statement, whether a re-read statement (RefreshSQL) goes
// with them, and the prefix that names a field's new value where its own
// name would be read as something else (empty: the library has none).
// Every library reads a parameter "OLD_" + name as the old value of name.
struct KeyedStatements {
    char mark;
    std::string_view modifyProperty;
    bool refresh;
    std::string_view newValuePrefix;
    std::string_view library; // as a refusal names it
};
// The Lazarus target's TSQLQuery: SQLdb takes any other name for the field of that name.
inline constexpr KeyedStatements SqldbStatements{':', "UpdateSQL", false, "", "SQLdb"};

// Writes the delete, insert, re-read and update statements of a FIB+ or IBX
// dataset (request.DatasetKind) on the main table as four string-list
// properties (4 blanks first); with a style, those of that library. They
// name every row of request.FieldRows, included or not, in grid order,
// except that insert and update leave out the rows the server computes.
// Delete, re-read and update find the row by every field of
// request.KeyFields (joined by AND, one a line), so each touches one row.
// A field whose name the library would read as an old (or new) value gets
// its new value through the library's new-value prefix (NEW_OLD_SALARY).
// Empty rows give the same blocks with an empty last name, so every list
// stays closed.
// Throws GeneratorError, before writing anything, when request.KeyFields is
// empty, or when a field's new value cannot be named in the library.
void WriteSqlStatements(LineWriter& out, const GenerationRequest& request);
void WriteSqlStatements(LineWriter& out, const GenerationRequest& request, const KeyedStatements& style);

} // namespace velkar
