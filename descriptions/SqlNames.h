#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "StoragePlace.h"

namespace velkar {

// How a SQL storage reads a name written without quotes: Firebird (and
// SQLite, which matches names without regard to case) take it in upper
// case, PostgreSQL in lower case.
enum class UnquotedNames { Upper, Lower };

// The one table of which storages take SQL names and how: SQLite and
// Firebird upper case, PostgreSQL lower case; nullopt for a folder of table
// files (and a storage not known), whose statements name tables and fields
// as the description spells them, file extension included.
std::optional<UnquotedNames> UnquotedNamesOf(StorageKind kind);

// The SQL table a description stands for in a SQL database: the description
// name without the extension of a file table (".DB", ".DBF", ".TXT", in any
// case) at its end, so "CUSTOMER.DB" is the table CUSTOMER there. Any other
// name is the table's own spelling, kept as it is.
std::string SqlTableName(std::string_view descriptionName);

// A name (Windows-1251) as a SQL statement writes it: as it is when the
// storage reads it back unquoted with the same spelling (letters of that
// case, digits, "_" and "$", no reserved word), else in double quotes with
// inner double quotes doubled.
std::string SqlIdentifier(std::string_view name, UnquotedNames unquoted);

// The same name always in double quotes, for storages whose rule is not known.
std::string QuotedSqlIdentifier(std::string_view name);

} // namespace velkar
