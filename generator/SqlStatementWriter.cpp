#include "SqlStatementWriter.h"

#include <vector>

#include "DatasetKinds.h"
#include "FormTextQuoting.h"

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

const std::string& NameOf(const FieldRow& row) {
    return row[colName];
}

std::string KeyCondition(const std::string& key) {
    return Continuation + key + " = ?OLD_" + key;
}

// One string per row: prefix + name + "," for all but the last row, which
// gets prefix + name + lastSuffix. Without rows the last line has no name.
void AppendNameList(std::vector<std::string>& strings, const FieldRows& rows, const std::string& prefix,
                    const std::string& lastSuffix, bool assignment) {
    auto entry = [&](const std::string& name) {
        return std::string(Continuation) + (assignment ? name + " = ?" + name : prefix + name);
    };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        strings.push_back(entry(NameOf(rows[i])) + ",");
    strings.push_back(entry(rows.empty() ? std::string() : NameOf(rows.back())) + lastSuffix);
}

} // namespace

void WriteSqlStatements(LineWriter& out, DatasetKind kind, const std::string& tableIdent,
                        const FieldRows& rows) {
    std::string key = rows.empty() ? std::string() : NameOf(rows.front());

    WriteBlock(out, "DeleteSQL", {"DELETE FROM " + tableIdent, "WHERE", KeyCondition(key)});

    std::vector<std::string> insert{"INSERT INTO " + tableIdent + "("};
    AppendNameList(insert, rows, "", ")", false);
    insert.push_back("VALUES(");
    AppendNameList(insert, rows, "?", ")", false);
    WriteBlock(out, "InsertSQL", insert);

    // Both dataset classes keep the re-read statement in RefreshSQL.
    WriteBlock(out, "RefreshSQL", {"SELECT * FROM " + tableIdent, "WHERE", KeyCondition(key)});

    std::vector<std::string> update{"UPDATE " + tableIdent + " SET"};
    AppendNameList(update, rows, "", "", true);
    update.push_back("WHERE");
    update.push_back(KeyCondition(key));
    WriteBlock(out, std::string(TraitsOf(kind).modifyProperty), update);
}

} // namespace velkar
