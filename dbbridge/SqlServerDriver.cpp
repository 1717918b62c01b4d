/*
 * Turns table descriptions into SQL for a database server and finds stored tables and indexes
 * under the names the descriptions use. CreateWithIndexes and AddIndex first forget the kept table
 * list, then run the checks, respell the index fields as the columns are spelled, and send the
 * statements in one transaction, so a refused description changes nothing. What differs between
 * servers (column and index SQL, catalogue queries, name limits) comes from the virtual methods
 * and limits_. The const lookups share listed_, which is filled at first use.
 */
#include "SqlServerDriver.h"

#include <QtGlobal>
#include <cstdint>
#include <cstdio>

#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "SqlExpressionCheck.h"
#include "SqlNames.h"
#include "SqlText.h"
#include "StructureChecks.h"
#include "platform/Win1251.h"

namespace velkar {

const IndexDef* FindPrimaryIndex(const IndexDefList& indexes) {
    for (const auto& index : indexes)
        if (index.Has(ixPrimary))
            return &index;
    return nullptr;
}

namespace {

// A short stand-in for a table's name in its index names: "V" and six hex
// digits of an FNV-1a hash of the upper-cased name (names are matched
// without regard to case).
std::string ShortTableTag(std::string_view table) {
    // Stored index names carry this tag, so the steps must not change: IndexNameOf would no longer
    // recognise names written before. Upper-casing first gives Orders and ORDERS the same tag.
    std::uint32_t hash = 2166136261u;
    for (char c : UpperCase1251(table)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char tag[8];
    // Keeping 24 bits makes the tag seven characters for every table. Two tables can share a tag;
    // CheckNames then refuses an index name that the other one already holds.
    std::snprintf(tag, sizeof tag, "V%06X", unsigned(hash & 0xFFFFFFu));
    return tag;
}

bool StartsWithPrefix(std::string_view stored, const std::string& prefix) {
    // A stored name that is nothing but the prefix does not match, so taking the prefix off never
    // leaves an empty index name.
    return stored.size() > prefix.size() && SameText1251(stored.substr(0, prefix.size()), prefix);
}

} // namespace

std::string StoredIndexName(std::string_view table, std::string_view index, std::size_t maxBytes) {
    std::string full = std::string(table) + "." + std::string(index);
    // The length is measured in UTF-8, where a Cyrillic letter takes two bytes. With a limit of
    // 63, a table name of 60 bytes and the index BYNAME make 60 + 1 + 6 = 67, so the tag is used
    // and the name takes 7 + 1 + 6 = 14. The short form can still be too long; CheckNames measures
    // it again.
    if (Utf8Length(full) <= maxBytes)
        return full;
    return ShortTableTag(table) + "." + std::string(index);
}

std::size_t MaxIndexNameBytes(std::size_t maxBytes) {
    // The tag has the same length for any table: a limit of 63 leaves 63 - 7 - 1 = 55 bytes. The
    // limit must be at least 8, as the subtraction is unsigned.
    return maxBytes - ShortTableTag("").size() - 1;
}

std::string IndexNameOf(std::string_view table, std::string_view stored) {
    // Both forms are tried because the stored name does not tell which one was written. A name
    // with neither prefix comes back whole.
    for (const std::string& prefix : {std::string(table) + ".", ShortTableTag(table) + "."})
        if (StartsWithPrefix(stored, prefix))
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

const SqlServerDriver::ListedTables& SqlServerDriver::Listed() const {
    if (!listed_) {
        QStringList names = StoredTableNames();
        // The set is built before names is moved from. The reference returned below holds only
        // until listed_ is reset, so it must not be kept across a create or an index change.
        QSet<QString> exact(names.begin(), names.end());
        listed_ = ListedTables{std::move(names), std::move(exact)};
    }
    return *listed_;
}

QString SqlServerDriver::StoredName(std::string_view table) const {
    QString wanted = SqlString(table);
    const ListedTables& listed = Listed();
    if (listed.exact.contains(wanted))
        return wanted;
    QString match;
    int matches = 0;
    // The scan goes on after a match, since a second one makes the name ambiguous: with Orders and
    // ORDERS stored, orders gives an empty result, while with Orders alone it gives Orders.
    for (const QString& stored : listed.names) {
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
        if (Utf8Length(f.FieldName) > limits_.maxNameBytes)
            throw EngineError(FieldMessage(table, f.FieldName, limit));
    IndexDefList all = s.indexes;
    all.insert(all.end(), extra.begin(), extra.end());
    // An index name held by this same table is no clash: creating drops the table with its
    // indexes, and AddIndex passes the existing ones in along with the new one.
    QString replaced = StoredName(table);
    for (const auto& index : all) {
        if (index.Name.empty())
            continue;
        std::string stored = StoredIndexName(table, index.Name, limits_.maxNameBytes);
        if (Utf8Length(stored) > limits_.maxNameBytes)
            throw EngineError(IndexMessage(
                table, index,
                "the index name has " + std::to_string(Utf8Length(index.Name)) +
                    " bytes in UTF-8, and an index name of a " + limits_.storage + " table has at most " +
                    std::to_string(MaxIndexNameBytes(limits_.maxNameBytes)) + "; shorten it"));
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
        std::string problem = CheckSqlExpression(Win1251ToUtf8(index.Expression), limits_.dialect);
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
    // Comes last because it asks the server about each stored name and counts on CheckIndex having
    // refused every index without a name but the primary one.
    CheckNames(table, structure, extraIndexes);
}

QString SqlServerDriver::CreateTableSql(std::string_view table, const TableStructure& s) const {
    const IndexDef* primary = FindPrimaryIndex(s.indexes);
    std::vector<std::string> keys = primary ? SplitIndexFields(primary->Fields) : std::vector<std::string>{};
    QStringList columns;
    for (const auto& f : s.fields) {
        bool key = false;
        for (const auto& k : keys)
            key = key || SameText1251(k, f.FieldName);
        columns << ColumnSql(f, key, s);
    }
    if (primary) {
        QStringList quoted;
        // Quoted names match exactly, so the field's own spelling is written, not the one in the
        // index. Each key must name a field, as the result of FindField is used as a subscript
        // untested.
        for (const auto& k : keys)
            quoted << QuoteIdentifier(s.fields[std::size_t(FindField(s.fields, k))].FieldName);
        // The constraint shares the name space of the indexes and so gets the same prefix: for
        // table ORDERS with a primary index PK on ID the clause is CONSTRAINT "ORDERS.PK" PRIMARY
        // KEY ("ID").
        QString constraint =
            primary->Name.empty()
                ? QString()
                : QStringLiteral("CONSTRAINT %1 ")
                      .arg(QuoteIdentifier(StoredIndexName(table, primary->Name, limits_.maxNameBytes)));
        columns << constraint + QStringLiteral("PRIMARY KEY (%1)").arg(quoted.join(QStringLiteral(", ")));
    }
    // One arg call with both values fills the markers together; chained calls would take a %2
    // inside a quoted name for a marker.
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(TableReference(table), columns.join(QStringLiteral(", ")));
}

namespace {

bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0xC0 || c == 0xA8 ||
           c == 0xB8;
}

bool IsNamePart(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$';
}

// An expression (Windows-1251) with each bare name of a field written as the
// storage reads that field's name back: the columns are made quoted, so on
// PostgreSQL a bare LASTNAME would be another column (lastname). Quoted
// names, string literals and function names (a name before "(") stay.
std::string WithColumnNames(const std::string& expression, const FieldDescriptionList& fields,
                            UnquotedNames unquoted) {
    // One pass from left to right copies everything but the bare field names. In lower(LASTNAME),
    // lower is copied because "(" follows, and LASTNAME is looked up and written through
    // SqlIdentifier.
    std::string out;
    std::size_t i = 0;
    while (i < expression.size()) {
        char c = expression[i];
        if (c == '\'' || c == '"') {
            // A doubled quote needs no case of its own: 'it''s' is copied as two quoted parts side
            // by side. Without a closing quote the rest of the text is copied.
            std::size_t end = expression.find(c, i + 1);
            end = end == std::string::npos ? expression.size() : end + 1;
            out += expression.substr(i, end - i);
            i = end;
        } else if (IsNameStart(static_cast<unsigned char>(c)) &&
                   (i == 0 || !IsNamePart(static_cast<unsigned char>(expression[i - 1])))) {
            std::size_t end = i;
            while (end < expression.size() && IsNamePart(static_cast<unsigned char>(expression[end])))
                ++end;
            std::string name = expression.substr(i, end - i);
            std::size_t next = expression.find_first_not_of(' ', end);
            bool function = next != std::string::npos && expression[next] == '(';
            int field = function ? -1 : FindField(fields, name);
            out += field < 0 ? name : SqlIdentifier(fields[std::size_t(field)].FieldName, unquoted);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Index fields spelled as the table's fields (quoted names are matched
// exactly), and the fields an expression names as they were created.
IndexDef WithFieldSpelling(const FieldDescriptionList& fields, IndexDef index, UnquotedNames unquoted) {
    if (index.Has(ixExpression)) {
        index.Expression = WithColumnNames(index.Expression, fields, unquoted);
        return index;
    }
    std::string spelled;
    for (const auto& name : SplitIndexFields(index.Fields))
        spelled += (spelled.empty() ? "" : ";") + fields[std::size_t(FindField(fields, name))].FieldName;
    index.Fields = spelled;
    return index;
}

} // namespace

void SqlServerDriver::Create(std::string_view table, const TableStructure& given) {
    CreateWithIndexes(table, given, {});
}

void SqlServerDriver::CreateWithIndexes(std::string_view table, const TableStructure& given,
                                        const IndexDefList& laterIndexes) {
    listed_.reset(); // what is there now, not when this driver first looked
    CheckCreate(table, given, laterIndexes);
    TableStructure structure = given;
    for (auto& index : structure.indexes)
        index = WithFieldSpelling(structure.fields, index, limits_.unquoted);
    // The indexes added after the table are made in the same transaction: a
    // failing one leaves the old table (and its rows) as they were.
    for (const auto& index : laterIndexes)
        structure.indexes.push_back(WithFieldSpelling(structure.fields, index, limits_.unquoted));
    // The old table may be spelled otherwise, and DROP must name it as stored. When two stored
    // names differ from this one only in case, the result is empty and neither is dropped.
    QString old = StoredName(table);
    std::string failure = TableMessage(table, "unable to create the table");
    connection_->InTransaction(
        [&] {
            if (!old.isEmpty())
                connection_->Execute(
                    QStringLiteral("DROP TABLE %1").arg(TableReference(FromSqlString(old, "table name"))),
                    TableMessage(table, "unable to drop the old table"));
            connection_->Execute(CreateTableSql(table, structure), failure);
            // The primary index is already part of CREATE TABLE; the others can be made only once
            // the table is there.
            for (const auto& index : structure.indexes)
                if (!index.Has(ixPrimary))
                    connection_->Execute(CreateIndexSql(table, index),
                                         IndexMessage(table, index, "unable to create the index"));
        },
        failure);
    // The checks above have filled the list again with the tables from before the change.
    listed_.reset();
}

void SqlServerDriver::AddIndex(std::string_view table, const IndexDef& given) {
    listed_.reset();
    // The new index is checked as part of the whole table as it stands, whose fields also give its
    // names their spelling.
    TableStructure current = Read(table);
    CheckCreate(table, current, {given});
    IndexDef index = WithFieldSpelling(current.fields, given, limits_.unquoted);
    // Quoted names match exactly, so the index has to be made on the name as stored: asked for
    // ORDERS, it goes on Orders when that is the table there.
    std::string stored = FromSqlString(StoredName(table), "table name");
    std::string failure = IndexMessage(table, index, "unable to create the index");
    connection_->InTransaction([&] { connection_->Execute(CreateIndexSql(stored, index), failure); },
                               failure);
}

} // namespace velkar
