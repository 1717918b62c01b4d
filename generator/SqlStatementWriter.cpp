#include "SqlStatementWriter.h"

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

// The BDE's query quotes every table name; a Lazarus program talks to the
// storage itself, which reads names as request.SqlNames says.
std::string TableInStatement(const GenerationRequest& request, std::string_view table) {
    std::string name = SqlTableName(table);
    bool quoted = request.Target == OutputTarget::Delphi && TraitsOf(request.DatasetKind).quotesTableName;
    return quoted ? QuotedSqlIdentifier(name) : SchemaPrefix(request) + SqlIdentifier(name, request.SqlNames);
}

// A field name, and a parameter named after it (the datasets match the two
// without regard to case, so only a name that is no identifier is quoted).
std::string Column(const GenerationRequest& request, const std::string& name) {
    return name.empty() ? name : SqlIdentifier(name, request.SqlNames);
}

std::string Parameter(char mark, const std::string& name) {
    return std::string(1, mark) + (name.empty() || IsIdentifier(name) ? name : QuotedSqlIdentifier(name));
}

std::string KeyCondition(const GenerationRequest& request, char mark, const std::string& key) {
    return Continuation + Column(request, key) + " = " + Parameter(mark, "OLD_" + key);
}

// "WHERE" and the key's conditions, one a line, joined by AND.
void AppendKeyConditions(std::vector<std::string>& strings, const GenerationRequest& request, char mark,
                         const std::vector<std::string>& keys) {
    strings.push_back("WHERE");
    for (std::size_t i = 0; i < keys.size(); ++i)
        strings.push_back(KeyCondition(request, mark, keys[i]) + (i + 1 < keys.size() ? " AND" : ""));
}

// One string per row: the column (or the parameter) of each row, "," after
// all but the last row, which gets lastSuffix. Without rows the last line has no name.
enum class ListOf { Columns, Parameters, Assignments };
void AppendNameList(std::vector<std::string>& strings, const GenerationRequest& request,
                    const FieldRows& rows, char mark, ListOf what, const std::string& lastSuffix) {
    auto entry = [&](const std::string& name) {
        std::string text = what == ListOf::Parameters ? Parameter(mark, name) : Column(request, name);
        if (what == ListOf::Assignments)
            text += " = " + Parameter(mark, name);
        return std::string(Continuation) + text;
    };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        strings.push_back(entry(rows[i][colName]) + ",");
    strings.push_back(entry(rows.empty() ? std::string() : rows.back()[colName]) + lastSuffix);
}

} // namespace

std::string SelectStatement(const GenerationRequest& request, std::string_view table) {
    return "SELECT * FROM " + TableInStatement(request, table);
}

std::string DetailSelectStatement(const GenerationRequest& request) {
    std::string select = SelectStatement(request, request.DetailTableName);
    const LinkFields& links = request.LinkFields;
    for (std::size_t i = 0; i < links.size(); ++i)
        select += (i == 0 ? " WHERE " : " AND ") + Column(request, links[i].detail) + " = " +
                  Parameter(':', links[i].master);
    return select;
}

void WriteSqlStatements(LineWriter& out, const GenerationRequest& request) {
    const KeyedStatements delphi{'?', TraitsOf(request.DatasetKind).modifyProperty, true};
    WriteSqlStatements(out, request, delphi);
}

void WriteSqlStatements(LineWriter& out, const GenerationRequest& request, const KeyedStatements& style) {
    const FieldRows& rows = request.FieldRows;
    std::vector<std::string> keys = style.useKeyFields ? request.KeyFields : std::vector<std::string>{};
    if (keys.empty())
        keys.push_back(rows.empty() ? std::string() : rows.front()[colName]);
    std::string table = TableInStatement(request, request.MainTableName);
    const char mark = style.mark;

    std::vector<std::string> remove{"DELETE FROM " + table};
    AppendKeyConditions(remove, request, mark, keys);
    WriteBlock(out, "DeleteSQL", remove);

    // The server computes its computed fields (or fills them in, as an
    // identity GENERATED ALWAYS): an insert or update naming one fails.
    FieldRows stored;
    for (const FieldRow& row : rows)
        if (!row.computed)
            stored.push_back(row);

    std::vector<std::string> insert{"INSERT INTO " + table + "("};
    AppendNameList(insert, request, stored, mark, ListOf::Columns, ")");
    insert.push_back("VALUES(");
    AppendNameList(insert, request, stored, mark, ListOf::Parameters, ")");
    WriteBlock(out, "InsertSQL", insert);

    // Both dataset classes keep the re-read statement in RefreshSQL.
    if (style.refresh) {
        std::vector<std::string> refresh{"SELECT * FROM " + table};
        AppendKeyConditions(refresh, request, mark, keys);
        WriteBlock(out, "RefreshSQL", refresh);
    }

    std::vector<std::string> update{"UPDATE " + table + " SET"};
    AppendNameList(update, request, stored, mark, ListOf::Assignments, "");
    AppendKeyConditions(update, request, mark, keys);
    WriteBlock(out, std::string(style.modifyProperty), update);
}

} // namespace velkar
