#include "SqlStatementWriter.h"

#include <optional>
#include <vector>

#include "DatasetKinds.h"
#include "FormTextQuoting.h"
#include "GenerationNames.h"
#include "GeneratorError.h"
#include "SqlNames.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

constexpr int Indent = 4;
constexpr const char* Continuation = "     "; // five blanks before each name
// Every dataset library reads a parameter of this prefix as the old value
// of the field named after it.
constexpr std::string_view OldValuePrefix = "OLD_";

// One string-list property: the head line carries the first string, the
// closing " )" follows the last one.
void WriteBlock(LineWriter& out, const std::string& property, const std::vector<std::string>& strings) {
    for (std::size_t i = 0; i < strings.size(); ++i) {
        std::string line = (i == 0 ? property + ".Strings = ( " : std::string()) + QuotedString(strings[i]);
        if (i + 1 == strings.size())
            line += " )";
        out.Line(Indent, line);
    }
}

// How the request's storage reads unquoted names; empty for a folder of
// table files. A Lazarus form connects to its storage itself, whose kind says it.
std::optional<UnquotedNames> StorageNames(const GenerationRequest& request) {
    return request.Target == OutputTarget::Lazarus ? UnquotedNamesOf(request.Storage.kind) : request.SqlNames;
}

// The schema of the alias, quoted, and a dot: a Lazarus program talks to
// the PostgreSQL server itself, whose search path may not lead there.
std::string SchemaPrefix(const GenerationRequest& request) {
    const std::string& schema = request.Storage.schema;
    if (request.Target != OutputTarget::Lazarus || request.Storage.kind != StorageKind::Postgres ||
        schema.empty())
        return {};
    try {
        return QuotedSqlIdentifier(Utf8ToWin1251(schema)) + ".";
    } catch (const EncodingError& e) {
        throw GeneratorError("The schema " + schema + " of " + Win1251ToUtf8(request.AliasName) +
                             " cannot be written into the form: " + e.what());
    }
}

bool QuotesTableName(const GenerationRequest& request) {
    return request.Target == OutputTarget::Delphi && TraitsOf(request.DatasetKind).quotesTableName;
}

// A table of a folder: the main one by its identifier, the others by their
// file names, which the folder's engine opens them by. The query kind's
// double quotes cannot hold one of their own.
std::string FileTableInStatement(const GenerationRequest& request, std::string_view table, bool main) {
    std::string name = main ? MakeIdentifier(StripExtension(table)) : std::string(table);
    if (!QuotesTableName(request))
        return name;
    if (name.find('"') != std::string::npos)
        throw GeneratorError("The table name " + Win1251ToUtf8(name) +
                             " holds a double quote, which the query's SQL cannot name a table with");
    return '"' + name + '"';
}

std::string TableInStatement(const GenerationRequest& request, std::string_view table, bool main) {
    const std::optional<UnquotedNames> names = StorageNames(request);
    if (!names)
        return FileTableInStatement(request, table, main);
    std::string name = SqlTableName(table);
    return QuotesTableName(request) ? QuotedSqlIdentifier(name)
                                    : SchemaPrefix(request) + SqlIdentifier(name, *names);
}

// A field name, and a parameter named after it (the datasets match the two
// without regard to case, so only a name that is no identifier is quoted).
std::string Column(const GenerationRequest& request, const std::string& name) {
    const std::optional<UnquotedNames> names = StorageNames(request);
    return name.empty() || !names ? name : SqlIdentifier(name, *names);
}

std::string Parameter(const GenerationRequest& request, char mark, const std::string& name) {
    const bool plain = name.empty() || !StorageNames(request) || IsIdentifier(name);
    return std::string(1, mark) + (plain ? name : QuotedSqlIdentifier(name));
}

bool StartsWith(const std::string& name, std::string_view prefix) {
    return !prefix.empty() && UpperCase1251(name.substr(0, prefix.size())) == prefix;
}

// The parameter of a field's new value: its own name, unless the library
// would read that name as the old (or new) value of another field.
std::string NewValueName(const GenerationRequest& request, const KeyedStatements& style,
                         const std::string& field) {
    if (!StartsWith(field, OldValuePrefix) && !StartsWith(field, style.newValuePrefix))
        return field;
    if (style.newValuePrefix.empty())
        throw GeneratorError("The form cannot save the field " + Win1251ToUtf8(field) + " of " +
                             Win1251ToUtf8(request.MainTableName) + ": " + std::string(style.library) +
                             " reads a parameter named " + std::string(OldValuePrefix) +
                             "... as the old value of the field named after the prefix and has no other "
                             "name for a field's new value, so the insert and update statements could not "
                             "carry it (the Delphi FIB+ and IBX dataset kinds can)");
    return std::string(style.newValuePrefix) + field;
}

// "WHERE" and a condition for each key field, one a line, joined by AND.
void AppendKeyConditions(std::vector<std::string>& strings, const GenerationRequest& request, char mark) {
    const std::vector<std::string>& keys = request.KeyFields;
    strings.push_back("WHERE");
    for (std::size_t i = 0; i < keys.size(); ++i)
        strings.push_back(Continuation + Column(request, keys[i]) + " = " +
                          Parameter(request, mark, std::string(OldValuePrefix) + keys[i]) +
                          (i + 1 < keys.size() ? " AND" : ""));
}

// SQLdb writes every column of an edited row back, and binds a date as a
// Julian day number: on SQLite, which keeps whatever it is given, a text
// date of an untouched column would turn into a number. There each column
// keeps its stored value unless its new value differs from its old one.
bool KeepsUnchangedColumns(const GenerationRequest& request) {
    return request.Target == OutputTarget::Lazarus && request.Storage.kind == StorageKind::Sqlite;
}

std::string UnlessUnchanged(const GenerationRequest& request, const KeyedStatements& style,
                            const std::string& name) {
    const std::string column = Column(request, name);
    const std::string value = Parameter(request, style.mark, NewValueName(request, style, name));
    const std::string old = Parameter(request, style.mark, std::string(OldValuePrefix) + name);
    return "CASE WHEN " + value + " IS " + old + " THEN " + column + " ELSE " + value + " END";
}

// One string per row: the column (or the new value's parameter) of each
// row, "," after all but the last row, which gets lastSuffix. Without rows
// the last line has no name.
enum class ListOf { Columns, Parameters, Assignments };
void AppendNameList(std::vector<std::string>& strings, const GenerationRequest& request,
                    const KeyedStatements& style, const FieldRows& rows, ListOf what,
                    const std::string& lastSuffix) {
    auto entry = [&](const std::string& name) {
        auto parameter = [&] { return Parameter(request, style.mark, NewValueName(request, style, name)); };
        std::string text = what == ListOf::Parameters ? parameter() : Column(request, name);
        if (what == ListOf::Assignments)
            text += " = " +
                    (KeepsUnchangedColumns(request) ? UnlessUnchanged(request, style, name) : parameter());
        return std::string(Continuation) + text;
    };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        strings.push_back(entry(rows[i][colName]) + ",");
    strings.push_back(entry(rows.empty() ? std::string() : rows.back()[colName]) + lastSuffix);
}

// Without a key the statements would change every row that shares the
// values of whichever fields they named.
void CheckKey(const GenerationRequest& request) {
    if (!request.KeyFields.empty())
        return;
    std::string refusal = Win1251ToUtf8(request.MainTableName) +
                          " has no primary or unique index in its description: the form's update, delete and "
                          "refresh statements would have no key to find one row by. Add the table's key to "
                          "its description (an index marked ixPrimary or ixUnique)";
    if (request.Target == OutputTarget::Delphi)
        refusal += ", or choose a dataset kind that writes no statements (Table, Query or IBX Query)";
    throw GeneratorError(refusal);
}

KeyedStatements DelphiStatements(DatasetKind kind) {
    // FIB+ and IBX both take NEW_ + name for the new value of name.
    return {'?', TraitsOf(kind).modifyProperty, true, "NEW_", kind == dkFIBplus ? "FIB+" : "IBX"};
}

} // namespace

std::string MainSelectStatement(const GenerationRequest& request) {
    return "SELECT * FROM " + TableInStatement(request, request.MainTableName, true);
}

std::string SelectStatement(const GenerationRequest& request, std::string_view table) {
    return "SELECT * FROM " + TableInStatement(request, table, false);
}

std::string DetailSelectStatement(const GenerationRequest& request) {
    std::string select = SelectStatement(request, request.DetailTableName);
    const LinkFields& links = request.LinkFields;
    for (std::size_t i = 0; i < links.size(); ++i)
        select += (i == 0 ? " WHERE " : " AND ") + Column(request, links[i].detail) + " = " +
                  Parameter(request, ':', links[i].master);
    return select;
}

void WriteSqlStatements(LineWriter& out, const GenerationRequest& request) {
    WriteSqlStatements(out, request, DelphiStatements(request.DatasetKind));
}

void WriteSqlStatements(LineWriter& out, const GenerationRequest& request, const KeyedStatements& style) {
    CheckKey(request);
    const std::string table = TableInStatement(request, request.MainTableName, true);
    const char mark = style.mark;

    // The server computes its computed fields (or fills them in, as an
    // identity GENERATED ALWAYS): an insert or update naming one fails.
    FieldRows stored;
    for (const FieldRow& row : request.FieldRows)
        if (!row.computed)
            stored.push_back(row);

    std::vector<std::string> remove{"DELETE FROM " + table};
    AppendKeyConditions(remove, request, mark);

    std::vector<std::string> insert{"INSERT INTO " + table + "("};
    AppendNameList(insert, request, style, stored, ListOf::Columns, ")");
    insert.push_back("VALUES(");
    AppendNameList(insert, request, style, stored, ListOf::Parameters, ")");

    std::vector<std::string> refresh{"SELECT * FROM " + table};
    AppendKeyConditions(refresh, request, mark);

    std::vector<std::string> update{"UPDATE " + table + " SET"};
    AppendNameList(update, request, style, stored, ListOf::Assignments, "");
    AppendKeyConditions(update, request, mark);

    // Every statement is made before the first line is written: a refusal leaves out nothing half written.
    WriteBlock(out, "DeleteSQL", remove);
    WriteBlock(out, "InsertSQL", insert);
    // Both dataset classes keep the re-read statement in RefreshSQL.
    if (style.refresh)
        WriteBlock(out, "RefreshSQL", refresh);
    WriteBlock(out, std::string(style.modifyProperty), update);
}

} // namespace velkar
