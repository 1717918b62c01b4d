#include "FirebirdDriver.h"

#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <array>

#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "SqlText.h"
#include "StructureChecks.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

constexpr std::size_t MaxNameBytes = 31;
constexpr int MaxStringSize = 32765;
constexpr int MaxPrecision = 18;
constexpr int CurrencyDecimals = 4; // what a money type keeps elsewhere

// Engine type codes of RDB$FIELDS.RDB$FIELD_TYPE.
enum FirebirdType {
    fbSmallint = 7,
    fbInteger = 8,
    fbFloat = 10,
    fbDate = 12,
    fbTime = 13,
    fbChar = 14,
    fbBigint = 16,
    fbBoolean = 23,
    fbDouble = 27,
    fbTimestamp = 35,
    fbVarchar = 37,
    fbBlob = 261,
};
constexpr int OctetsCharset = 1;

// Blob sub-types for the blob kinds Firebird has no name for; negative
// sub-types are the user's own in Firebird.
constexpr std::array<std::pair<FieldType, int>, 5> UserBlobTypes = {{
    {ftGraphic, -1},
    {ftFmtMemo, -2},
    {ftParadoxOle, -3},
    {ftDBaseOle, -4},
    {ftTypedBinary, -5},
}};

bool IsBlob(FieldType type) {
    return type == ftBlob || type == ftMemo || (type >= ftGraphic && type <= ftTypedBinary);
}

QString BlobSql(const FieldDescription& f) {
    int subType = f.FieldType == ftMemo ? 1 : 0;
    for (const auto& [type, sub] : UserBlobTypes)
        if (type == f.FieldType)
            subType = sub;
    return QStringLiteral("BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(subType).arg(f.FieldSize);
}

QString TypeSql(const FieldDescription& f) {
    switch (f.FieldType) {
    case ftString:
        return QStringLiteral("VARCHAR(%1)").arg(f.FieldSize);
    case ftSmallint:
        return QStringLiteral("SMALLINT");
    case ftInteger:
    case ftAutoInc:
        return QStringLiteral("INTEGER");
    case ftBoolean:
        return QStringLiteral("BOOLEAN");
    case ftFloat:
        return QStringLiteral("DOUBLE PRECISION");
    case ftBCD:
        // A description without a precision (a Paradox BCD field) gets the widest.
        return QStringLiteral("NUMERIC(%1,%2)")
            .arg(f.FieldPrecision ? f.FieldPrecision : MaxPrecision)
            .arg(f.FieldSize);
    case ftCurrency:
        return QStringLiteral("NUMERIC(%1,%2)").arg(MaxPrecision).arg(CurrencyDecimals);
    case ftDate:
        return QStringLiteral("DATE");
    case ftTime:
        return QStringLiteral("TIME");
    case ftDateTime:
        return QStringLiteral("TIMESTAMP");
    case ftBytes:
        return QStringLiteral("CHAR(%1) CHARACTER SET OCTETS").arg(f.FieldSize);
    case ftVarBytes:
        return QStringLiteral("VARCHAR(%1) CHARACTER SET OCTETS").arg(f.FieldSize);
    default:
        return BlobSql(f);
    }
}

struct Column {
    int type = 0, subType = 0, length = 0, charLength = 0, precision = 0, scale = 0, segment = 0, charset = 0;
    bool notNull = false, identity = false;
};

FieldType BlobFieldType(int subType) {
    if (subType == 1)
        return ftMemo;
    for (const auto& [type, sub] : UserBlobTypes)
        if (sub == subType)
            return type;
    return ftBlob;
}

FieldDescription FieldOfColumn(const std::string& name, const Column& c) {
    FieldDescription def{name, ftUnknown, 0, 0, c.notNull};
    bool exact = c.type == fbSmallint || c.type == fbInteger || c.type == fbBigint;
    if (exact && (c.scale < 0 || c.subType == 1 || c.subType == 2 || c.type == fbBigint)) {
        def.FieldType = ftBCD;
        def.FieldSize = std::uint16_t(-c.scale);
        def.FieldPrecision = c.precision > 0 ? c.precision
                                             : (c.type == fbSmallint  ? 4
                                                : c.type == fbInteger ? 9
                                                                      : 18);
        return def;
    }
    switch (c.type) {
    case fbSmallint:
        def.FieldType = ftSmallint;
        break;
    case fbInteger:
        def.FieldType = c.identity ? ftAutoInc : ftInteger;
        break;
    case fbFloat:
    case fbDouble:
        def.FieldType = ftFloat;
        break;
    case fbDate:
        def.FieldType = ftDate;
        break;
    case fbTime:
        def.FieldType = ftTime;
        break;
    case fbTimestamp:
        def.FieldType = ftDateTime;
        break;
    case fbBoolean:
        def.FieldType = ftBoolean;
        break;
    case fbChar:
    case fbVarchar:
        if (c.charset == OctetsCharset) {
            def.FieldType = c.type == fbChar ? ftBytes : ftVarBytes;
            def.FieldSize = std::uint16_t(c.length);
        } else {
            def.FieldType = ftString;
            def.FieldSize = std::uint16_t(c.charLength > 0 ? c.charLength : c.length);
        }
        break;
    case fbBlob:
        def.FieldType = BlobFieldType(c.subType);
        def.FieldSize = std::uint16_t(c.segment);
        break;
    default:
        def.FieldType = ftUnknown;
    }
    if (def.FieldType == ftAutoInc)
        def.FieldRequired = false; // the engine fills it in
    return def;
}

// "(X)" -> "X" when the parentheses wrap the whole text.
QString Unwrap(QString text) {
    text = text.trimmed();
    if (!text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')))
        return text;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('('))
            ++depth;
        else if (text[i] == QLatin1Char(')') && --depth == 0 && i != text.size() - 1)
            return text;
    }
    return text.mid(1, text.size() - 2).trimmed();
}

// The field an expression names alone ("NAME" or "\"Name\""), or "".
QString LoneIdentifier(const QString& text) {
    static const QRegularExpression quoted(QStringLiteral("^\"((?:[^\"]|\"\")+)\"$"));
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    QRegularExpressionMatch m = quoted.match(text);
    if (m.hasMatch())
        return m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (bare.match(text).hasMatch())
        return text.toUpper();
    return {};
}

// An expression index as read: UPPER(field) is a case-insensitive index on
// that field, UPPER(expression) a case-insensitive expression index.
void SetExpression(IndexDef& def, const QString& source, const FieldDescriptionList& fields) {
    QString text = Unwrap(source);
    static const QRegularExpression upper(QStringLiteral("^UPPER\\s*\\((.*)\\)$"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch m = upper.match(text);
    if (m.hasMatch() &&
        Unwrap(QLatin1Char('(') + m.captured(1) + QLatin1Char(')')) == m.captured(1).trimmed()) {
        def.Options |= OptionBit(ixCaseInsensitive);
        text = Unwrap(m.captured(1));
        QString field = LoneIdentifier(text);
        std::string name = field.isEmpty() ? std::string() : FromSqlString(field, "field name");
        if (!name.empty() && FindField(fields, name) >= 0) {
            def.Fields = name;
            return;
        }
    }
    def.Options |= OptionBit(ixExpression);
    def.Expression = FromSqlString(text, "index expression");
}

} // namespace

FirebirdDriver::FirebirdDriver(const ConnectionSettings& settings, LoginCache& logins)
    : SqlServerDriver(std::make_unique<SqlConnection>(settings, logins),
                      Limits{"Firebird", MaxNameBytes, UnquotedNames::Upper, SqlDialect::Firebird},
                      settings.place) {}

QStringList FirebirdDriver::StoredTableNames() const {
    QSqlQuery q = Connection().Run(
        QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
            "AND RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) IN (0, 4, 5)"),
        "Unable to list the tables of " + Place());
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QString FirebirdDriver::TableOfIndex(const QString& indexName) const {
    QSqlQuery q = Connection().Select(
        QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ? UNION "
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?"),
        {indexName, indexName}, "Unable to look up the index " + indexName.toStdString() + " in " + Place());
    return q.next() ? q.value(0).toString() : QString();
}

TableStructure FirebirdDriver::ReadStored(const QString& stored, std::string_view table) const {
    std::string failure = TableMessage(table, "unable to read the structure");
    TableStructure s;
    std::set<std::string> folded; // fields of a case-insensitive collation
    QSqlQuery cols = Connection().Select(
        QStringLiteral(
            "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$FIELD_SUB_TYPE, 0), "
            "f.RDB$FIELD_LENGTH, COALESCE(f.RDB$CHARACTER_LENGTH, 0), COALESCE(f.RDB$FIELD_PRECISION, 0), "
            "COALESCE(f.RDB$FIELD_SCALE, 0), COALESCE(f.RDB$SEGMENT_LENGTH, 0), "
            "COALESCE(f.RDB$CHARACTER_SET_ID, 0), "
            "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), rf.RDB$IDENTITY_TYPE IS NOT NULL, "
            // Attribute 2 of a collation: it compares without regard to case.
            "COALESCE((SELECT BIN_AND(co.RDB$COLLATION_ATTRIBUTES, 2) FROM RDB$COLLATIONS co "
            "WHERE co.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
            "AND co.RDB$COLLATION_ID = COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0)), 0), "
            "f.RDB$COMPUTED_BLR IS NOT NULL, COALESCE(f.RDB$DIMENSIONS, 0), "
            // Identity type 0: GENERATED ALWAYS (from Firebird 4 on; Firebird 3 writes only 1, BY DEFAULT).
            "COALESCE(rf.RDB$IDENTITY_TYPE, 1) = 0 "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "WHERE rf.RDB$RELATION_NAME = ? ORDER BY rf.RDB$FIELD_POSITION"),
        {stored}, failure);
    while (cols.next()) {
        Column c{cols.value(1).toInt(),  cols.value(2).toInt(), cols.value(3).toInt(),
                 cols.value(4).toInt(),  cols.value(5).toInt(), cols.value(6).toInt(),
                 cols.value(7).toInt(),  cols.value(8).toInt(), cols.value(9).toInt() != 0,
                 cols.value(10).toBool()};
        s.fields.push_back(FieldOfColumn(FromSqlString(cols.value(0).toString(), "field name"), c));
        if (cols.value(11).toInt() != 0)
            folded.insert(s.fields.back().FieldName);
        const std::string& name = s.fields.back().FieldName;
        if (cols.value(12).toBool()) {
            s.fields.back().Computed = true;
            s.warnings.push_back(FieldMessage(table, name, ComputedFieldNote("COMPUTED BY")));
        }
        // The server refuses any value for it in an insert or update, as for a computed column.
        if (cols.value(14).toBool()) {
            s.fields.back().Computed = true;
            s.warnings.push_back(FieldMessage(table, name, AlwaysIdentityNote()));
        }
        if (cols.value(13).toInt() > 0)
            s.warnings.push_back(FieldMessage(table, name,
                                              "an array is described as one value of its element type (" +
                                                  std::string(FieldTypeName(s.fields.back().FieldType)) +
                                                  ")"));
    }
    QSqlQuery kind = Connection().Select(
        QStringLiteral(
            "SELECT COALESCE(RDB$RELATION_TYPE, 0) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
        {stored}, failure);
    // 4 and 5: a global temporary table, its rows kept for a connection or a transaction.
    if (kind.next() && (kind.value(0).toInt() == 4 || kind.value(0).toInt() == 5))
        s.warnings.push_back(TableMessage(table, "a global temporary table is described as an ordinary one, "
                                                 "and creating the description makes an ordinary table"));
    MarkGeneratorKeys(stored, s.fields, failure);
    s.indexes = ReadIndexes(stored, s.fields, folded, failure);
    // The foreign keys: their fields and the unique key's they refer to, position by position.
    QSqlQuery keys = Connection().Select(
        QStringLiteral(
            "SELECT TRIM(rc.RDB$CONSTRAINT_NAME), TRIM(seg.RDB$FIELD_NAME), TRIM(mrc.RDB$RELATION_NAME), "
            "TRIM(mseg.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS rc "
            "JOIN RDB$REF_CONSTRAINTS ref ON ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS mrc ON mrc.RDB$CONSTRAINT_NAME = ref.RDB$CONST_NAME_UQ "
            "JOIN RDB$INDEX_SEGMENTS seg ON seg.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
            "JOIN RDB$INDEX_SEGMENTS mseg ON mseg.RDB$INDEX_NAME = mrc.RDB$INDEX_NAME "
            "AND mseg.RDB$FIELD_POSITION = seg.RDB$FIELD_POSITION "
            "WHERE rc.RDB$RELATION_NAME = ? AND rc.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
            "ORDER BY rc.RDB$INDEX_NAME, seg.RDB$FIELD_POSITION"),
        {stored}, failure);
    QString current;
    while (keys.next()) {
        std::string field = FromSqlString(keys.value(1).toString(), "field name");
        std::string masterField = FromSqlString(keys.value(3).toString(), "field name");
        if (s.foreignKeys.empty() || keys.value(0).toString() != current) {
            current = keys.value(0).toString();
            s.foreignKeys.push_back(
                {field, FromSqlString(keys.value(2).toString(), "table name"), masterField});
        } else {
            s.foreignKeys.back().fields += ";" + field;
            s.foreignKeys.back().masterFields += ";" + masterField;
        }
    }
    return s;
}

void FirebirdDriver::MarkGeneratorKeys(const QString& stored, FieldDescriptionList& fields,
                                       const std::string& failure) const {
    // A key fed by a generator: "NEW.ID = GEN_ID(...)" or "NEXT VALUE FOR" in a BEFORE INSERT trigger.
    static const QRegularExpression fed(QStringLiteral("NEW\\s*\\.\\s*(\"(?:[^\"]|\"\")+\"|[A-Za-z][A-Za-z0-"
                                                       "9_$]*)\\s*=\\s*(GEN_ID|NEXT\\s+VALUE\\s+FOR)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QSqlQuery triggers = Connection().Select(
        QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = ? AND "
                       "RDB$TRIGGER_TYPE = 1 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"),
        {stored}, failure);
    while (triggers.next()) {
        auto matches = fed.globalMatch(triggers.value(0).toString());
        while (matches.hasNext()) {
            QString field = LoneIdentifier(matches.next().captured(1));
            for (auto& f : fields)
                if (f.FieldType == ftInteger && SqlString(f.FieldName) == field) {
                    f.FieldType = ftAutoInc;
                    f.FieldRequired = false;
                }
        }
    }
}

IndexDefList FirebirdDriver::ReadIndexes(const QString& stored, const FieldDescriptionList& fields,
                                         const std::set<std::string>& foldedFields,
                                         const std::string& failure) const {
    // In the order they were made: the rows' own order (index ids are not given out in that order).
    QSqlQuery q = Connection().Select(
        QStringLiteral(
            "SELECT TRIM(i.RDB$INDEX_NAME), COALESCE(i.RDB$UNIQUE_FLAG, 0), "
            "COALESCE(i.RDB$INDEX_TYPE, 0), i.RDB$EXPRESSION_SOURCE, TRIM(c.RDB$CONSTRAINT_TYPE) "
            "FROM RDB$INDICES i LEFT JOIN RDB$RELATION_CONSTRAINTS c ON c.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
            "WHERE i.RDB$RELATION_NAME = ?"),
        {stored}, failure);
    std::vector<QVariantList> rows; // read whole before the segments are asked for
    while (q.next())
        rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    IndexDefList indexes;
    for (const QVariantList& row : rows) {
        IndexDef def;
        QString name = row[0].toString();
        bool primary = row[4].toString() == QStringLiteral("PRIMARY KEY");
        // The engine names an unnamed key's index RDB$PRIMARYn.
        if (!(primary && name.startsWith(QStringLiteral("RDB$PRIMARY"))))
            def.Name = IndexNameOf(FromSqlString(stored, "table name"), FromSqlString(name, "index name"));
        if (primary)
            def.Options |= OptionBit(ixPrimary);
        if (row[1].toInt() != 0 || primary)
            def.Options |= OptionBit(ixUnique);
        if (row[2].toInt() == 1)
            def.Options |= OptionBit(ixDescending);
        if (!row[3].isNull()) {
            SetExpression(def, row[3].toString(), fields);
        } else {
            QSqlQuery segments = Connection().Select(
                QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = ? "
                               "ORDER BY RDB$FIELD_POSITION"),
                {name}, failure);
            while (segments.next())
                def.Fields += (def.Fields.empty() ? "" : ";") +
                              FromSqlString(segments.value(0).toString(), "field name");
            // An index on fields that compare without regard to case; a
            // primary index stays one on fields, as a description can make it.
            if (!primary && IsOnFieldsAmong(def, foldedFields))
                def.Options |= OptionBit(ixCaseInsensitive);
        }
        (primary ? indexes.insert(indexes.begin(), def) : indexes.insert(indexes.end(), def));
    }
    return indexes;
}

void FirebirdDriver::CheckField(std::string_view table, const FieldDescription& f) const {
    auto refusal = [&](const std::string& why) { return EngineError(FieldMessage(table, f.FieldName, why)); };
    switch (f.FieldType) {
    case ftString:
    case ftBytes:
    case ftVarBytes:
        if (f.FieldSize < 1 || f.FieldSize > MaxStringSize)
            throw refusal("a Firebird " + std::string(FieldTypeName(f.FieldType)) +
                          " field has a size from 1 to " + std::to_string(MaxStringSize));
        return;
    case ftBCD:
        if (f.FieldPrecision > MaxPrecision ||
            f.FieldSize > (f.FieldPrecision ? f.FieldPrecision : MaxPrecision))
            throw refusal(
                "a Firebird ftBCD field has a precision from 1 to 18 and a size (decimals) up to the "
                "precision; this one has precision " +
                std::to_string(f.FieldPrecision) + " and size " + std::to_string(f.FieldSize));
        return;
    case ftWord:
        throw refusal("a Firebird table has no field type ftWord (unsigned 16-bit); use ftInteger");
    case ftCurrency:
        return; // NUMERIC(18,4), said after the create
    case ftUnknown:
    case ftCursor:
        throw refusal("a Firebird table has no field type " + std::string(FieldTypeName(f.FieldType)));
    default:
        if (!IsBlob(f.FieldType) && f.FieldSize != 0)
            throw refusal("a Firebird " + std::string(FieldTypeName(f.FieldType)) +
                          " field has no size; leave it 0");
    }
}

void FirebirdDriver::CheckFieldIndex(std::string_view table, const TableStructure& s,
                                     const IndexDef& index) const {
    auto refusal = [&](const std::string& why) { return EngineError(IndexMessage(table, index, why)); };
    std::vector<std::string> names = SplitIndexFields(index.Fields);
    for (const auto& name : names)
        if (IsBlob(s.fields[std::size_t(FindField(s.fields, name))].FieldType))
            throw refusal("a Firebird index cannot hold the BLOB field " + Utf8(name));
    if (index.Has(ixCaseInsensitive))
        for (const auto& name : names)
            if (s.fields[std::size_t(FindField(s.fields, name))].FieldType != ftString)
                throw refusal("a case-insensitive Firebird index is on ftString fields, and " + Utf8(name) +
                              " is none");
}

std::vector<std::string> FirebirdDriver::CreateNotes(std::string_view table, const TableStructure& s) const {
    std::vector<std::string> notes;
    for (const auto& f : s.fields) {
        if (f.FieldType == ftCurrency)
            notes.push_back(FieldMessage(table, f.FieldName,
                                         "Firebird has no money type: ftCurrency is made NUMERIC(18,4) and "
                                         "describes back as ftBCD,4,18"));
        if (f.FieldType == ftBCD && f.FieldPrecision == 0 && f.FieldSize == 0)
            notes.push_back(
                FieldMessage(table, f.FieldName,
                             "a ftBCD field without precision and decimals is made NUMERIC(18,0) "
                             "and keeps no decimals; give it a precision and a size to keep them"));
    }
    return notes;
}

namespace {

// The fields of a case-insensitive index on several fields: made to compare
// without regard to case, as UPPER() indexes only one.
bool ComparesWithoutCase(const FieldDescription& f, const TableStructure& s) {
    for (const auto& index : s.indexes)
        if (index.Has(ixCaseInsensitive) && !index.Has(ixExpression)) {
            std::vector<std::string> names = SplitIndexFields(index.Fields);
            if (names.size() > 1 && std::any_of(names.begin(), names.end(),
                                                [&](const auto& n) { return SameText1251(n, f.FieldName); }))
                return true;
        }
    return false;
}

} // namespace

QString FirebirdDriver::ColumnSql(const FieldDescription& f, bool key, const TableStructure& s) const {
    QString column = QuoteIdentifier(f.FieldName) + QLatin1Char(' ') + TypeSql(f);
    if (f.FieldType == ftAutoInc)
        return column + QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
    bool folded = ComparesWithoutCase(f, s);
    if (folded)
        column += QStringLiteral(" CHARACTER SET UTF8");
    // A key field can hold no empty value, and Firebird wants that said.
    if (f.FieldRequired || key)
        column += QStringLiteral(" NOT NULL");
    if (folded)
        column += QStringLiteral(" COLLATE UNICODE_CI");
    return column;
}

QString FirebirdDriver::CreateIndexSql(std::string_view table, const IndexDef& index) const {
    QString what;
    if (index.Has(ixExpression))
        what = QStringLiteral("COMPUTED BY (%1)")
                   .arg(index.Has(ixCaseInsensitive)
                            ? QStringLiteral("UPPER(%1)").arg(SqlString(index.Expression))
                            : SqlString(index.Expression));
    else if (index.Has(ixCaseInsensitive) && SplitIndexFields(index.Fields).size() == 1)
        what =
            QStringLiteral("COMPUTED BY (UPPER(%1))").arg(QuoteIdentifier(SplitIndexFields(index.Fields)[0]));
    else {
        QStringList columns;
        for (const auto& name : SplitIndexFields(index.Fields))
            columns << QuoteIdentifier(name);
        what = QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("CREATE %1%2INDEX %3 ON %4 %5")
        .arg(index.Has(ixUnique) ? QStringLiteral("UNIQUE ") : QString(),
             index.Has(ixDescending) ? QStringLiteral("DESCENDING ") : QString(),
             QuoteIdentifier(StoredIndexName(table, index.Name, NameLimit())), TableReference(table), what);
}

} // namespace velkar
