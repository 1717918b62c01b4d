#include "SqlServerDriver.h"

#include <QtGlobal>

#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "SqlExpressionCheck.h"
#include "SqlText.h"
#include "StructureChecks.h"
#include "Win1251.h"

namespace velkar {

const IndexDef* FindPrimaryIndex(const IndexDefList& indexes) {
    for (const auto& index : indexes)
        if (index.Has(ixPrimary))
            return &index;
    return nullptr;
}

std::string StoredIndexName(std::string_view table, std::string_view index) {
    return std::string(table) + "." + std::string(index);
}

std::string IndexNameOf(std::string_view table, std::string_view stored) {
    std::string prefix = std::string(table) + ".";
    if (stored.size() > prefix.size() && stored.substr(0, prefix.size()) == prefix)
        return std::string(stored.substr(prefix.size()));
    return std::string(stored);
}

SqlServerDriver::SqlServerDriver(std::unique_ptr<SqlConnection> connection, Limits limits, std::string place)
    : connection_(std::move(connection)), limits_(std::move(limits)), place_(std::move(place)) {}

std::vector<std::string> SqlServerDriver::ListTables() const {
    std::vector<std::string> names;
    for (const QString& stored : StoredTableNames())
        try {
            names.push_back(Utf8ToWin1251(stored.toStdString()));
        } catch (const EncodingError&) {
            // As in folders: such a name cannot be a table name of a description.
            qWarning("%s: the table %s is left out: its name has no Windows-1251 form", place_.c_str(),
                     qUtf8Printable(stored));
        }
    return names;
}

QString SqlServerDriver::StoredName(std::string_view table) const {
    QString wanted = SqlString(table);
    QString match;
    int matches = 0;
    for (const QString& stored : StoredTableNames()) {
        if (stored == wanted)
            return stored;
        if (stored.compare(wanted, Qt::CaseInsensitive) == 0) {
            match = stored;
            ++matches;
        }
    }
    // Two tables that differ in case only: neither is meant without the exact spelling.
    return matches == 1 ? match : QString();
}

bool SqlServerDriver::Exists(std::string_view table) const {
    return !StoredName(table).isEmpty();
}

TableStructure SqlServerDriver::Read(std::string_view table) const {
    QString stored = StoredName(table);
    if (stored.isEmpty())
        throw EngineError(TableMessage(table, "no such table in " + place_));
    return ReadStored(stored, table);
}

QString SqlServerDriver::TableReference(std::string_view table) const {
    return QuoteIdentifier(table);
}

void SqlServerDriver::CheckNames(std::string_view table, const TableStructure& s,
                                 const IndexDefList& extra) const {
    std::string limit = "a name in a " + limits_.storage + " database has at most " +
                        std::to_string(limits_.maxNameBytes) + " bytes in UTF-8";
    if (Utf8Length(table) > limits_.maxNameBytes)
        throw EngineError(TableMessage(table, limit));
    for (const auto& f : s.fields)
        if (Utf8Length(f.Name) > limits_.maxNameBytes)
            throw EngineError(FieldMessage(table, f.Name, limit));
    IndexDefList all = s.indexes;
    all.insert(all.end(), extra.begin(), extra.end());
    QString replaced = StoredName(table);
    for (const auto& index : all) {
        if (index.Name.empty())
            continue;
        std::string stored = StoredIndexName(table, index.Name);
        if (Utf8Length(stored) > limits_.maxNameBytes)
            throw EngineError(IndexMessage(table, index, "stored as " + Utf8(stored) + ", and " + limit));
        QString owner = TableOfIndex(SqlString(stored));
        if (!owner.isEmpty() && owner != replaced)
            throw EngineError(IndexMessage(
                table, index,
                "the table " + owner.toStdString() + " has an index " + Utf8(stored) +
                    ", and index names are one name space for the whole " + limits_.storage + " database"));
    }
}

// A primary index is an ascending one on fields, every other one has a name
// (index names are stored), an expression must be one whole expression.
void SqlServerDriver::CheckIndex(std::string_view table, const TableStructure& s,
                                 const IndexDef& index) const {
    auto refusal = [&](const std::string& why) { return EngineError(IndexMessage(table, index, why)); };
    if (index.Has(ixPrimary)) {
        if (index.Has(ixExpression) || index.Has(ixDescending) || index.Has(ixCaseInsensitive))
            throw refusal("the primary index of a " + limits_.storage +
                          " table is an ascending index on fields");
        return;
    }
    if (index.Name.empty())
        throw refusal("an index of a " + limits_.storage + " table needs a name");
    if (index.Has(ixExpression)) {
        std::string problem = CheckSqlExpression(Win1251ToUtf8(index.Expression));
        if (!problem.empty())
            throw refusal("the expression " + Utf8(index.Expression) + " " + problem);
        return;
    }
    CheckFieldIndex(table, s, index);
}

void SqlServerDriver::CheckCreate(std::string_view table, const TableStructure& structure,
                                  const IndexDefList& extraIndexes) const {
    CheckCommonStructure(table, structure, extraIndexes, limits_.maxNameBytes, limits_.storage);
    for (const auto& f : structure.fields)
        CheckField(table, f);
    for (const auto& index : structure.indexes)
        CheckIndex(table, structure, index);
    for (const auto& index : extraIndexes) {
        if (index.Has(ixPrimary))
            throw EngineError(IndexMessage(
                table, index, "the primary index of a " + limits_.storage + " table is made with the table"));
        CheckIndex(table, structure, index);
    }
    CheckNames(table, structure, extraIndexes);
}

QString SqlServerDriver::CreateTableSql(std::string_view table, const TableStructure& s) const {
    const IndexDef* primary = FindPrimaryIndex(s.indexes);
    std::vector<std::string> keys = primary ? SplitIndexFields(primary->Fields) : std::vector<std::string>{};
    QStringList columns;
    for (const auto& f : s.fields) {
        bool key = false;
        for (const auto& k : keys)
            key = key || SameText1251(k, f.Name);
        columns << ColumnSql(f, key);
    }
    if (primary) {
        QStringList quoted;
        for (const auto& k : keys)
            quoted << QuoteIdentifier(s.fields[std::size_t(FindField(s.fields, k))].Name);
        QString constraint = primary->Name.empty()
                                 ? QString()
                                 : QStringLiteral("CONSTRAINT %1 ")
                                       .arg(QuoteIdentifier(StoredIndexName(table, primary->Name)));
        columns << constraint + QStringLiteral("PRIMARY KEY (%1)").arg(quoted.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(TableReference(table), columns.join(QStringLiteral(", ")));
}

namespace {

// Index fields spelled as the table's fields: quoted names are matched exactly.
IndexDef WithFieldSpelling(const FieldDefList& fields, IndexDef index) {
    if (index.Has(ixExpression))
        return index;
    std::string spelled;
    for (const auto& name : SplitIndexFields(index.Fields))
        spelled += (spelled.empty() ? "" : ";") + fields[std::size_t(FindField(fields, name))].Name;
    index.Fields = spelled;
    return index;
}

} // namespace

void SqlServerDriver::Create(std::string_view table, const TableStructure& given) {
    CreateWithIndexes(table, given, {});
}

void SqlServerDriver::CreateWithIndexes(std::string_view table, const TableStructure& given,
                                        const IndexDefList& laterIndexes) {
    CheckCreate(table, given, laterIndexes);
    TableStructure structure = given;
    for (auto& index : structure.indexes)
        index = WithFieldSpelling(structure.fields, index);
    // The indexes added after the table are made in the same transaction: a
    // failing one leaves the old table (and its rows) as they were.
    for (const auto& index : laterIndexes)
        structure.indexes.push_back(WithFieldSpelling(structure.fields, index));
    QString old = StoredName(table);
    std::string failure = TableMessage(table, "unable to create the table");
    connection_->InTransaction(
        [&] {
            if (!old.isEmpty())
                connection_->Run(
                    QStringLiteral("DROP TABLE %1").arg(TableReference(FromSqlString(old, "table name"))),
                    TableMessage(table, "unable to drop the old table"));
            connection_->Run(CreateTableSql(table, structure), failure);
            for (const auto& index : structure.indexes)
                if (!index.Has(ixPrimary))
                    connection_->Run(CreateIndexSql(table, index),
                                     IndexMessage(table, index, "unable to create the index"));
        },
        failure);
}

void SqlServerDriver::AddIndex(std::string_view table, const IndexDef& given) {
    TableStructure current = Read(table);
    CheckCreate(table, current, {given});
    IndexDef index = WithFieldSpelling(current.fields, given);
    std::string stored = FromSqlString(StoredName(table), "table name");
    std::string failure = IndexMessage(table, index, "unable to create the index");
    connection_->InTransaction([&] { connection_->Run(CreateIndexSql(stored, index), failure); }, failure);
}

} // namespace velkar
