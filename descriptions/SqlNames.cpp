#include "SqlNames.h"

#include <algorithm>
#include <array>

#include "platform/Win1251.h"

namespace velkar {

namespace {

constexpr std::array<std::string_view, 3> FileTableExtensions = {".DB", ".DBF", ".TXT"};

// Words that Firebird, PostgreSQL or SQLite keep for themselves (upper case):
// such a name is quoted on every storage, which costs nothing where the word
// happens to be free.
// A table laid out by hand.
// clang-format off
constexpr std::string_view ReservedWords[] = {
    "ADD", "ALL", "ALTER", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "AT",
    "AUTHORIZATION", "AUTOINCREMENT", "AVG", "BEGIN", "BETWEEN", "BIGINT", "BINARY", "BLOB", "BOOLEAN", "BOTH",
    "BY", "CASE", "CAST", "CHAR", "CHARACTER", "CHECK", "CLOSE", "COLLATE", "COLLATION", "COLUMN", "COMMIT",
    "CONCURRENTLY", "CONNECT", "CONSTRAINT", "COUNT", "CREATE", "CROSS", "CURRENT", "CURRENT_DATE",
    "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC",
    "DECIMAL", "DECLARE", "DEFAULT", "DEFERRABLE", "DELETE", "DESC", "DISTINCT", "DO", "DOUBLE", "DROP", "ELSE",
    "END", "ESCAPE", "EXCEPT", "EXECUTE", "EXISTS", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER", "FLOAT",
    "FOR", "FOREIGN", "FREEZE", "FROM", "FULL", "FUNCTION", "GLOBAL", "GRANT", "GROUP", "HAVING", "HOUR",
    "ILIKE", "IN", "INDEX", "INITIALLY", "INNER", "INSERT", "INT", "INTEGER", "INTERSECT", "INTO", "IS",
    "ISNULL", "JOIN", "KEY", "LATERAL", "LEADING", "LEFT", "LIKE", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP",
    "LONG", "LOWER", "MAX", "MERGE", "MIN", "MINUTE", "MONTH", "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT",
    "NOTNULL", "NULL", "NUMERIC", "OF", "OFFSET", "ON", "ONLY", "OPEN", "OR", "ORDER", "OUTER", "OVER",
    "OVERLAPS", "PARAMETER", "PLACING", "PLAN", "POSITION", "PRECISION", "PRIMARY", "PROCEDURE", "REAL",
    "RECREATE", "RECURSIVE", "REFERENCES", "RELEASE", "RETURNING", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK",
    "ROW", "ROWS", "SAVEPOINT", "SECOND", "SELECT", "SESSION_USER", "SET", "SIMILAR", "SMALLINT", "SOME",
    "START", "SUM", "SYMMETRIC", "TABLE", "TABLESAMPLE", "THEN", "TIME", "TIMESTAMP", "TO", "TRAILING",
    "TRIGGER", "TRIM", "TRUE", "UNION", "UNIQUE", "UNKNOWN", "UPDATE", "UPPER", "USER", "USING", "VALUE",
    "VALUES", "VARCHAR", "VARIADIC", "VARYING", "VERBOSE", "VIEW", "WHEN", "WHERE", "WHILE", "WINDOW", "WITH",
    "YEAR",
};
// clang-format on

bool IsReserved(std::string_view upper) {
    return std::find(std::begin(ReservedWords), std::end(ReservedWords), upper) != std::end(ReservedWords);
}

// Letters of the one case the storage folds to, then also digits, "_" and "$".
bool ReadsBackUnquoted(std::string_view name, UnquotedNames unquoted) {
    if (name.empty())
        return false;
    auto letter = [&](char c) {
        return unquoted == UnquotedNames::Upper ? (c >= 'A' && c <= 'Z') : (c >= 'a' && c <= 'z');
    };
    if (!letter(name[0]) && name[0] != '_')
        return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$')
            return false;
    return true;
}

} // namespace

std::optional<UnquotedNames> UnquotedNamesOf(StorageKind kind) {
    switch (kind) {
    case StorageKind::Sqlite:
    case StorageKind::Firebird:
        return UnquotedNames::Upper;
    case StorageKind::Postgres:
        return UnquotedNames::Lower;
    case StorageKind::Folder:
    case StorageKind::Unknown:
        break;
    }
    return std::nullopt;
}

std::string SqlTableName(std::string_view descriptionName) {
    std::string upper = UpperCase1251(descriptionName);
    for (std::string_view ext : FileTableExtensions)
        if (upper.size() > ext.size() && upper.compare(upper.size() - ext.size(), ext.size(), ext) == 0)
            return std::string(descriptionName.substr(0, descriptionName.size() - ext.size()));
    return std::string(descriptionName);
}

std::string SqlIdentifier(std::string_view name, UnquotedNames unquoted) {
    if (ReadsBackUnquoted(name, unquoted) && !IsReserved(UpperCase1251(name)))
        return std::string(name);
    return QuotedSqlIdentifier(name);
}

std::string QuotedSqlIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace velkar
