#pragma once
#include <string>
#include <string_view>

namespace velkar {

// Whose lexical rules an expression is read with: what opens a quoted part
// and what a quote may be prefixed with differ between the storages.
enum class SqlDialect { Sqlite, Firebird, Postgres };

// An index expression goes into SQL as it is written, so it must stay one
// expression inside the parentheses it is put in, read by the storage's own
// lexical rules: quotes closed, parentheses balanced and never closed before
// they open, and outside quotes no ";", no comment, no "$" (PostgreSQL's
// dollar quotes and parameters) and no string with a prefix (E'', Q'', X'':
// each storage reads its end otherwise); on PostgreSQL no backslash at all
// (an escape, depending on a setting of the server). Returns "" when it is,
// or what is wrong ("has an unclosed quote").
std::string CheckSqlExpression(std::string_view utf8, SqlDialect dialect);

} // namespace velkar
