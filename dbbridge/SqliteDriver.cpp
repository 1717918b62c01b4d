#include "SqliteDriver.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <map>

#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "SqlExpressionCheck.h"
#include "SqlText.h"
#include "StructureChecks.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// Declared column types. Each keeps the affinity SQLite gives values of that
// kind (INT, CHAR/TEXT, BLOB, REAL in the name) and is unique, so reading the
// declared type back gives the engine type.
// ftUnknown and ftCursor have none: refused.
struct DeclaredTypeRow {
    FieldType type;
    std::string_view declared;
};
// INTEGER has two rows, so both types can be written, and TypeOfDeclared skips the ftAutoInc one
// when it reads. The array's size must follow the number of rows: a spare one would have an empty
// name and match a column with no declared type.
constexpr std::array<DeclaredTypeRow, 21> DeclaredTypes = {{
    {ftString, "VARCHAR"},
    {ftSmallint, "SMALLINT"},
    {ftInteger, "INTEGER"},
    {ftWord, "UNSIGNED SMALLINT"},
    {ftBoolean, "BOOLEAN"},
    {ftFloat, "FLOAT"},
    {ftCurrency, "MONEY"},
    {ftBCD, "DECIMAL"}, // DECIMAL(precision,size)
    {ftDate, "DATE"},
    {ftTime, "TIME"},
    {ftDateTime, "DATETIME"},
    {ftBytes, "BINARY"},
    {ftVarBytes, "VARBINARY"},
    {ftAutoInc, "INTEGER"}, // INTEGER PRIMARY KEY AUTOINCREMENT
    {ftBlob, "BLOB"},
    {ftMemo, "TEXT"},
    {ftGraphic, "GRAPHIC BLOB"},
    {ftFmtMemo, "FORMATTED TEXT"},
    {ftParadoxOle, "PARADOX OLE BLOB"},
    {ftDBaseOle, "DBASE OLE BLOB"},
    {ftTypedBinary, "TYPED BLOB"},
}};

// The declared type a field is created with; empty for a type SQLite tables refuse.
std::string_view DeclaredTypeOf(FieldType type) {
    for (const DeclaredTypeRow& row : DeclaredTypes)
        if (row.type == type)
            return row.declared;
    return {};
}

QString Literal(const QString& text) {
    QString copy = text;
    // SQLite's string literals know no escape but the doubled quote, so IT'S becomes 'IT''S' and a
    // backslash stays as it is. Literals are for names compared as values; names used as
    // identifiers go through QuoteIdentifier.
    copy.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + copy + QLatin1Char('\'');
}

QString DeclaredType(const FieldDescription& f) {
    std::string_view declared = DeclaredTypeOf(f.FieldType);
    QString type = QString::fromLatin1(declared.data(), qsizetype(declared.size()));
    // The numbers are what FieldOfColumn reads back: ftBCD with precision 18 and size 4 becomes
    // DECIMAL(18,4), ftString of size 30 VARCHAR(30). The other types get a number only when their
    // size is not 0, so a memo without a size stays TEXT.
    if (f.FieldType == ftBCD)
        return type + QStringLiteral("(%1,%2)").arg(f.FieldPrecision).arg(f.FieldSize);
    if (f.FieldType == ftString || f.FieldSize != 0)
        return type + QStringLiteral("(%1)").arg(f.FieldSize);
    return type;
}

struct ParsedType {
    std::string base;
    std::vector<int> numbers;
};

ParsedType ParseDeclared(const QString& declared) {
    ParsedType t;
    QString text = declared.trimmed().toUpper();
    qsizetype open = text.indexOf(QLatin1Char('('));
    // Case and spacing are levelled so that the base can be compared with DeclaredTypes: "decimal
    // ( 10, 2 )" gives DECIMAL and the numbers 10 and 2.
    t.base = (open < 0 ? text : text.left(open)).simplified().toStdString();
    if (open >= 0) {
        QString inside = text.mid(open + 1);
        inside.truncate(inside.indexOf(QLatin1Char(')')));
        // Text that is no number counts as 0, but the list is not empty then: NVARCHAR(MAX) still
        // counts as sized and becomes ftString of size 0.
        for (const QString& part : inside.split(QLatin1Char(',')))
            t.numbers.push_back(part.trimmed().toInt());
    }
    return t;
}

// A column declared by another program: judged by SQLite's affinity rules.
FieldType TypeByAffinity(const std::string& base, bool sized) {
    // The order of the tests is SQLite's own and decides where a name fits two of them: FLOATING
    // POINT contains INT and is an integer column.
    if (base.find("INT") != std::string::npos)
        return ftInteger;
    if (base.find("CHAR") != std::string::npos || base.find("CLOB") != std::string::npos ||
        base.find("TEXT") != std::string::npos)
        return sized ? ftString : ftMemo;
    if (base.empty() || base.find("BLOB") != std::string::npos)
        return ftBlob;
    if (base.find("REAL") != std::string::npos || base.find("FLOA") != std::string::npos ||
        base.find("DOUB") != std::string::npos)
        return ftFloat;
    // What is left has numeric affinity: NUMERIC(10,2) gives ftBCD with precision 10 and size 2,
    // and TIMESTAMP gives ftBCD with both 0.
    return ftBCD;
}

// Our own declared types read back as the type they were made for (INTEGER
// as ftInteger: an autoincrement is told by the key, not the type).
FieldType TypeOfDeclared(const ParsedType& t) {
    // The exact names go before affinity, which would lose the type: MONEY and BOOLEAN would come
    // back as ftBCD, UNSIGNED SMALLINT as ftInteger.
    for (const DeclaredTypeRow& row : DeclaredTypes)
        if (t.base == row.declared && row.type != ftAutoInc)
            return row.type;
    return TypeByAffinity(t.base, !t.numbers.empty());
}

FieldDescription FieldOfColumn(const QString& name, const QString& declared, bool notNull) {
    FieldDescription def;
    def.FieldName = FromSqlString(name, "field name");
    def.FieldRequired = notNull;
    ParsedType t = ParseDeclared(declared);
    def.FieldType = TypeOfDeclared(t);
    // DECIMAL has the precision first and the scale second, and the scale goes into FieldSize. In
    // the other types the first number is the size.
    if (def.FieldType == ftBCD) {
        def.FieldPrecision = t.numbers.size() > 0 ? t.numbers[0] : 0;
        def.FieldSize = std::uint16_t(t.numbers.size() > 1 ? t.numbers[1] : 0);
    } else if (!t.numbers.empty()) {
        def.FieldSize = std::uint16_t(t.numbers[0]);
    }
    return def;
}

QString IndexedColumns(const IndexDef& index) {
    // SQLite's grammar wants COLLATE before DESC. The suffix goes on each field: A;B with both
    // options gives "A" COLLATE NOCASE DESC, "B" COLLATE NOCASE DESC.
    QString suffix;
    if (index.Has(ixCaseInsensitive))
        suffix += QStringLiteral(" COLLATE NOCASE");
    if (index.Has(ixDescending))
        suffix += QStringLiteral(" DESC");
    if (index.Has(ixExpression))
        return SqlString(index.Expression) + suffix;
    QStringList columns;
    for (const auto& name : SplitIndexFields(index.Fields))
        columns << QuoteIdentifier(name) + suffix;
    return columns.join(QStringLiteral(", "));
}

// The one field counted up by SQLite, if the table has one.
const FieldDescription* AutoIncField(const TableStructure& s) {
    for (const auto& f : s.fields)
        if (f.FieldType == ftAutoInc)
            return &f;
    return nullptr;
}

const IndexDef* PrimaryIndex(const IndexDefList& indexes) {
    for (const auto& index : indexes)
        if (index.Has(ixPrimary))
            return &index;
    return nullptr;
}

void CheckAutoInc(std::string_view table, const TableStructure& s) {
    const FieldDescription* autoInc = AutoIncField(s);
    if (!autoInc)
        return;
    const IndexDef* primary = PrimaryIndex(s.indexes);
    std::vector<std::string> keys = primary ? SplitIndexFields(primary->Fields) : std::vector<std::string>{};
    // CreateWithIndexes writes the key of such a table on the column itself and leaves the PRIMARY
    // KEY clause out, so a key with more fields or options would be lost. The count is tested
    // first: it is 0 without a primary index, and the null pointer is not touched then.
    if (keys.size() != 1 || !SameText1251(keys[0], autoInc->FieldName) || primary->Has(ixDescending) ||
        primary->Has(ixCaseInsensitive))
        throw EngineError(
            FieldMessage(table, autoInc->FieldName,
                         "SQLite counts up (ftAutoInc) only a field that is the whole primary index, "
                         "ascending"));
    for (const auto& f : s.fields)
        if (f.FieldType == ftAutoInc && &f != autoInc)
            throw EngineError(
                FieldMessage(table, f.FieldName, "a SQLite table has at most one ftAutoInc field"));
}

void CheckIndex(std::string_view table, const IndexDef& index) {
    if (index.Has(ixPrimary) && !index.Name.empty())
        throw EngineError(IndexMessage(
            table, index, "the primary index of a SQLite table has no name; leave the name empty"));
    if (!index.Has(ixPrimary) && index.Name.empty())
        throw EngineError(IndexMessage(table, index, "an index of a SQLite table needs a name"));
    if (index.Has(ixPrimary) && index.Has(ixExpression))
        throw EngineError(IndexMessage(
            table, index, "the primary index of a SQLite table is on fields, not an expression"));
    if (index.Has(ixExpression)) {
        std::string problem = CheckSqlExpression(Win1251ToUtf8(index.Expression), SqlDialect::Sqlite);
        if (!problem.empty())
            throw EngineError(
                IndexMessage(table, index, "the expression " + Utf8(index.Expression) + " " + problem));
    }
}

// Cuts the indexed part out of a CREATE INDEX statement:
// CREATE INDEX "stored name" ON "table" (part).
QString IndexedPart(const QString& sql, const QString& storedName, std::string_view table) {
    // The search starts behind the index name, so that an " ON " or a bracket inside the name is
    // not taken for the clause. When the name is not found as quoted, it starts at the beginning.
    qsizetype from = sql.indexOf(storedName, 0, Qt::CaseInsensitive);
    from = from < 0 ? 0 : from + storedName.size();
    qsizetype open = sql.indexOf(QStringLiteral(" ON ") + QuoteIdentifier(table) + QStringLiteral(" ("), from,
                                 Qt::CaseInsensitive);
    if (open >= 0)
        open = sql.indexOf(QLatin1Char('('), open);
    else
        open = sql.indexOf(QLatin1Char('('), from); // written by another program, without quotes
    // The last bracket closes the part, as an expression may have its own: CREATE INDEX "T.X" ON
    // "T" (lower("NAME") DESC) gives lower("NAME") DESC.
    qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return {};
    return sql.mid(open + 1, close - open - 1).trimmed();
}

// SQLite index names are one name space per database, the engine's are per
// table: the stored name is "table.index", and reading takes the prefix off.
QString StoredIndexName(std::string_view table, std::string_view index) {
    // Both parts go inside one pair of quotes. Written as "ORDERS"."BYNAME", SQLite would take the
    // first name for that of a database.
    return QuoteIdentifier(std::string(table) + "." + std::string(index));
}

std::string IndexNameOf(std::string_view table, const QString& stored) {
    std::string name = FromSqlString(stored, "index name");
    std::string prefix = std::string(table) + ".";
    if (name.size() > prefix.size() && SameText1251(name.substr(0, prefix.size()), prefix))
        return name.substr(prefix.size());
    return name;
}

QString CreateIndexSql(std::string_view table, const IndexDef& index) {
    // IndexedPart looks for this very layout of ON, the quoted table and the bracket when an
    // expression is read back, so the spaces and quotes must stay. A unique index BYNAME on NAME
    // gives CREATE UNIQUE INDEX "ORDERS.BYNAME" ON "ORDERS" ("NAME").
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.Has(ixUnique) ? QStringLiteral("UNIQUE ") : QString(), StoredIndexName(table, index.Name),
             QuoteIdentifier(table), IndexedColumns(index));
}

QString StripSuffix(QString text, const QString& suffix) {
    if (text.endsWith(suffix, Qt::CaseInsensitive))
        text.chop(suffix.size());
    return text.trimmed();
}

} // namespace

SqliteDriver::SqliteDriver(std::filesystem::path file)
    : file_(std::move(file)), connection_(QStringLiteral("QSQLITE"), QString::fromStdString(file_.string()),
                                          "Unable to open the SQLite database " + file_.string()) {}

namespace {

// Reads the structure of one table through SQLite's own catalogue.
struct SqliteReader {
    const SqlConnection& connection;
    std::string_view table;
    std::string failure;

    QSqlQuery Query(const QString& sql) const { return connection.Run(sql, failure); }

    bool CountsUp() const {
        QSqlQuery q = Query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = %1 COLLATE NOCASE")
                .arg(Literal(SqlString(table))));
        return q.next() &&
               q.value(0).toString().contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);
    }

    // Fills the fields; returns the primary index of the key columns (no fields when there is no key).
    IndexDef Columns(FieldDescriptionList& fields) const {
        bool countsUp = CountsUp();
        std::vector<std::pair<int, std::string>> keys;
        // table_xinfo lists generated columns too (hidden 2 and 3), which table_info leaves out.
        QSqlQuery info = Query(QStringLiteral("PRAGMA table_xinfo(%1)").arg(QuoteIdentifier(table)));
        // The columns of table_xinfo are read by number: 1 name, 2 declared type, 3 NOT NULL, 5
        // place in the primary key counted from 1 (0 for none), 6 hidden.
        while (info.next()) {
            int hidden = info.value(6).toInt();
            if (hidden == 1) // a hidden column of a virtual table
                continue;
            FieldDescription def =
                FieldOfColumn(info.value(1).toString(), info.value(2).toString(), info.value(3).toBool());
            def.Computed = hidden == 2 || hidden == 3;
            int pk = info.value(5).toInt();
            if (pk > 0) {
                keys.emplace_back(pk, def.FieldName);
                // Only INTEGER PRIMARY KEY can count up; its NOT NULL is implied.
                if (countsUp && def.FieldType == ftInteger && def.FieldSize == 0) {
                    def.FieldType = ftAutoInc;
                    def.FieldRequired = false;
                }
            }
            fields.push_back(def);
        }
        // Columns come in table order, but the key may have another: for A, B with PRIMARY KEY (B,
        // A) the pairs (2, A) and (1, B) sort to B;A.
        std::sort(keys.begin(), keys.end());
        IndexDef primary;
        for (const auto& [pk, name] : keys)
            primary.Fields += (primary.Fields.empty() ? "" : ";") + name;
        // Direction and collation of the key are not known yet; Indexes adds them.
        if (!keys.empty())
            primary.Options = OptionBit(ixPrimary) | OptionBit(ixUnique);
        return primary;
    }

    // The foreign keys in the order they were declared. A key that names no
    // fields of the table it refers to refers to its primary key.
    std::vector<ForeignKey> ForeignKeys() const {
        QSqlQuery list = Query(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(QuoteIdentifier(table)));
        std::map<int, ForeignKey> keys; // by id: SQLite numbers them from the last declared
        std::map<int, QString> masters;
        while (list.next()) {
            // A key on several fields has a row for each, all with one id: the first row makes the
            // entry and the later ones add to it.
            ForeignKey& key = keys[list.value(0).toInt()];
            masters[list.value(0).toInt()] = list.value(2).toString();
            std::string field = FromSqlString(list.value(3).toString(), "field name");
            key.fields += (key.fields.empty() ? "" : ";") + field;
            if (!list.value(4).isNull())
                key.masterFields += (key.masterFields.empty() ? "" : ";") +
                                    FromSqlString(list.value(4).toString(), "field name");
        }
        std::vector<ForeignKey> result;
        // Of two keys the first declared has id 1 and the second id 0, so going from the highest
        // id down gives the declared order.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            ForeignKey key = it->second;
            // The table as stored: the clause may spell it in another case.
            QSqlQuery master =
                Query(QStringLiteral(
                          "SELECT name FROM sqlite_master WHERE type = 'table' AND name = %1 COLLATE NOCASE")
                          .arg(Literal(masters[it->first])));
            // SQLite lets a clause name a table that does not exist; the name is then kept as it
            // was written, and a primary key looked up below comes out empty.
            key.masterTable =
                FromSqlString(master.next() ? master.value(0).toString() : masters[it->first], "table name");
            if (key.masterFields.empty()) {
                FieldDescriptionList masterFields;
                // Columns does not follow foreign keys, so tables that refer to each other or to
                // themselves cause no endless loop.
                key.masterFields =
                    SqliteReader{connection, key.masterTable, failure}.Columns(masterFields).Fields;
            }
            result.push_back(std::move(key));
        }
        return result;
    }

    struct Listed {
        bool unique = false;
        bool primary = false;
    };

    Listed ListEntry(const QString& name) const {
        QSqlQuery list = Query(QStringLiteral("PRAGMA index_list(%1)").arg(QuoteIdentifier(table)));
        // In index_list column 1 is the name, 2 the unique flag and 3 the origin, where "pk" marks
        // the index SQLite made for a PRIMARY KEY clause.
        while (list.next())
            if (list.value(1).toString() == name)
                return {list.value(2).toBool(), list.value(3).toString() == QStringLiteral("pk")};
        return {};
    }

    // The indexes other than the primary one, in the order they were made
    // (sqlite_master keeps it); the primary index gets its options.
    IndexDefList Indexes(IndexDef& primary) const {
        QSqlQuery master =
            Query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                 "tbl_name = %1 COLLATE NOCASE ORDER BY rowid")
                      .arg(Literal(SqlString(table))));
        IndexDefList indexes;
        while (master.next()) {
            QString name = master.value(0).toString();
            Listed entry = ListEntry(name);
            IndexDef def = Index(name, master.value(1).toString());
            // The fields of the key are known from table_xinfo; only direction and collation are
            // new here, and the index must not be listed a second time. A key that is the rowid
            // itself (INTEGER PRIMARY KEY) has no index, so its options stay as they were.
            if (entry.primary) {
                primary.Options |= def.Options & (OptionBit(ixDescending) | OptionBit(ixCaseInsensitive));
                continue;
            }
            if (entry.unique)
                def.Options |= OptionBit(ixUnique);
            indexes.push_back(def);
        }
        return indexes;
    }

    IndexDef Index(const QString& name, const QString& sql) const {
        IndexDef def;
        def.Name = IndexNameOf(table, name);
        bool expression = false;
        QStringList columns;
        QSqlQuery xinfo = Query(
            QStringLiteral("PRAGMA index_xinfo(%1)").arg(QuoteIdentifier(FromSqlString(name, "index name"))));
        // In index_xinfo column 1 is the number of the table's column (-2 for an expression), 2
        // its name, 3 the DESC flag, 4 the collation and 5 whether it belongs to the key.
        while (xinfo.next()) {
            if (!xinfo.value(5).toBool())
                continue; // the rowid every index ends with
            expression = expression || xinfo.value(1).toInt() == -2;
            if (xinfo.value(3).toBool())
                def.Options |= OptionBit(ixDescending);
            if (xinfo.value(4).toString().compare(QStringLiteral("NOCASE"), Qt::CaseInsensitive) == 0)
                def.Options |= OptionBit(ixCaseInsensitive);
            columns << xinfo.value(2).toString();
        }
        if (expression) {
            def.Options |= OptionBit(ixExpression);
            // Expression reads ixDescending from def and may add ixCaseInsensitive to it, so the
            // loop has to be done first.
            def.Expression = Expression(sql, name, def);
            return def;
        }
        for (const QString& c : columns)
            def.Fields += (def.Fields.empty() ? "" : ";") + FromSqlString(c, "field name");
        return def;
    }

    std::string Expression(const QString& sql, const QString& name, IndexDef& def) const {
        QString part = IndexedPart(sql, QuoteIdentifier(FromSqlString(name, "index name")), table);
        // IndexedColumns writes DESC last, so it has to come off first, or COLLATE would not be at
        // the end: lower("NAME") COLLATE NOCASE DESC loses DESC, then COLLATE NOCASE, and
        // lower("NAME") is left.
        if (def.Has(ixDescending))
            part = StripSuffix(part, QStringLiteral(" DESC"));
        // SQLite takes a COLLATE after an expression as part of it.
        if (part.endsWith(QStringLiteral(" COLLATE NOCASE"), Qt::CaseInsensitive)) {
            def.Options |= OptionBit(ixCaseInsensitive);
            part = StripSuffix(part, QStringLiteral(" COLLATE NOCASE"));
        }
        return FromSqlString(part, "index expression");
    }
};

} // namespace

std::vector<std::string> SqliteDriver::ListTables() const {
    // In LIKE a bare _ stands for any character, so it is escaped; otherwise a table named sqlites
    // would be left out along with sqlite_sequence and SQLite's other own tables.
    QSqlQuery query =
        connection_.Run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                       "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                        "Unable to list the tables of " + file_.string());
    std::vector<std::string> names;
    // As in folders, a name with no Windows-1251 form cannot be a table name here.
    while (query.next())
        try {
            names.push_back(Utf8ToWin1251(query.value(0).toString().toStdString()));
        } catch (const EncodingError&) {
        }
    return names;
}

bool SqliteDriver::Exists(std::string_view table) const {
    // NOCASE folds only the 26 ASCII letters: orders finds ORDERS, but a Cyrillic name must be
    // given in its stored case.
    QSqlQuery query = connection_.Run(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = %1 COLLATE NOCASE")
            .arg(Literal(SqlString(table))),
        TableMessage(table, "unable to look the table up"));
    return query.next();
}

TableStructure SqliteDriver::Read(std::string_view table) const {
    if (!Exists(table))
        throw EngineError(TableMessage(table, "no such table in " + file_.string()));
    SqliteReader reader{connection_, table, TableMessage(table, "unable to read the structure")};
    TableStructure s;
    IndexDef primary = reader.Columns(s.fields);
    for (const auto& f : s.fields)
        if (f.Computed)
            s.warnings.push_back(FieldMessage(table, f.FieldName, ComputedFieldNote("GENERATED ALWAYS AS")));
    // Indexes may add options to primary, so it must run before primary is copied into the list.
    IndexDefList others = reader.Indexes(primary);
    s.foreignKeys = reader.ForeignKeys();
    if (!primary.Fields.empty())
        s.indexes.push_back(primary);
    s.indexes.insert(s.indexes.end(), others.begin(), others.end());
    return s;
}

void SqliteDriver::CheckCreate(std::string_view table, const TableStructure& structure,
                               const IndexDefList& extraIndexes) const {
    CheckCommonStructure(table, structure, extraIndexes, 255, "SQLite");
    for (const auto& f : structure.fields)
        if (DeclaredTypeOf(f.FieldType).empty())
            throw EngineError(
                FieldMessage(table, f.FieldName,
                             "a SQLite table has no field type " + std::string(FieldTypeName(f.FieldType))));
    for (const auto& index : structure.indexes)
        CheckIndex(table, index);
    for (const auto& index : extraIndexes) {
        CheckIndex(table, index);
        if (index.Has(ixPrimary))
            throw EngineError(
                IndexMessage(table, index, "the primary index of a SQLite table is made with the table"));
    }
    // Looks only at the structure's own indexes, which is enough: a primary one among extraIndexes
    // has been refused above.
    CheckAutoInc(table, structure);
}

void SqliteDriver::Create(std::string_view table, const TableStructure& structure) {
    CreateWithIndexes(table, structure, {});
}

void SqliteDriver::CreateWithIndexes(std::string_view table, const TableStructure& structure,
                                     const IndexDefList& laterIndexes) {
    CheckCreate(table, structure, laterIndexes);
    const FieldDescription* autoInc = AutoIncField(structure);
    QStringList columns;
    for (const auto& f : structure.fields) {
        QString column = QuoteIdentifier(f.FieldName) + QLatin1Char(' ') + DeclaredType(f);
        // SQLite takes AUTOINCREMENT only on the column that is the key, and a second PRIMARY KEY
        // would be an error, so the clause below is left out for such a table.
        if (&f == autoInc)
            column += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        else if (f.FieldRequired)
            column += QStringLiteral(" NOT NULL");
        columns << column;
    }
    const IndexDef* primary = PrimaryIndex(structure.indexes);
    if (primary && !autoInc)
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(IndexedColumns(*primary));

    std::string failure = TableMessage(table, "unable to create the table");
    connection_.InTransaction(
        [&] {
            // SQLite can roll back a DROP, so a failure further on brings the old table back with
            // its rows. Its indexes go with it, which frees their names for the new ones.
            connection_.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QuoteIdentifier(table)),
                                failure);
            connection_.Execute(QStringLiteral("CREATE TABLE %1 (%2)")
                                    .arg(QuoteIdentifier(table), columns.join(QStringLiteral(", "))),
                                failure);
            for (const auto& list : {structure.indexes, laterIndexes})
                for (const auto& index : list)
                    if (!index.Has(ixPrimary))
                        connection_.Execute(CreateIndexSql(table, index),
                                            IndexMessage(table, index, "unable to create the index"));
        },
        failure);
}

void SqliteDriver::AddIndex(std::string_view table, const IndexDef& index) {
    // Read refuses a missing table, and the check takes the new index together with the table as
    // it is now.
    TableStructure current = Read(table);
    CheckCreate(table, current, {index});
    // A single statement succeeds or fails as a whole, so it needs no transaction. The name can be
    // used as given: SQLite matches quoted names without regard to ASCII case.
    connection_.Execute(CreateIndexSql(table, index),
                        IndexMessage(table, index, "unable to create the index"));
}

} // namespace velkar
