/*
 * Gives the driver tests their shared vocabulary: printers for failure messages, short makers of
 * fields and indexes, Cyrillic names, and one kind struct for each storage. A kind is used as a
 * template argument and is never instantiated: its static functions make a driver in a folder,
 * give the extension its table names carry, and supply a sample structure. The sample must come
 * back from the driver exactly as it went in, so it holds only types and sizes that the storage
 * keeps.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "DbaseDriver.h"
#include "NameTables.h"
#include "ParadoxDriver.h"
#include "SqlServerTestSupport.h"
#include "SqliteDriver.h"
#include "TableDriver.h"
#include "TextTableDriver.h"

#include <ostream>

namespace velkar {

// Readable failures for the definitions.
inline void PrintTo(const FieldDescription& f, std::ostream* os) {
    *os << "{" << f.FieldName << " " << FieldTypeName(f.FieldType) << " size " << f.FieldSize << " precision "
        << f.FieldPrecision << (f.FieldRequired ? " required" : "") << "}";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IndexDef. The options are printed as the number of their bit set.
inline void PrintTo(const IndexDef& i, std::ostream* os) {
    *os << "{name '" << i.Name << "' fields '" << i.Fields << "' expression '" << i.Expression << "' options "
        << int(i.Options) << "}";
}

} // namespace velkar

namespace velkar::test {

// Windows-1251 spellings used by the tests.
inline const std::string CyrTovary = "\xD2\xCE\xC2\xC0\xD0\xDB"; // ТОВАРЫ
// One byte for each letter, four in all; the same word takes eight bytes in UTF-8.
inline const std::string CyrCena = "\xD6\xC5\xCD\xC0";           // ЦЕНА

// Mind the order: required comes before precision here, but after it in FieldDescription. A number
// of 10 digits with 2 decimals is Field("PRICE", ftBCD, 2, false, 10). The size is cast to 16
// bits, so a value outside 0 to 65535 would wrap without notice.
inline FieldDescription Field(std::string name, FieldType type, int size = 0, bool required = false,
                              int precision = 0) {
    return FieldDescription{std::move(name), type, std::uint16_t(size), precision, required};
}

// Several fields are joined by semicolons, as in NAME;CITY. When the options contain ixExpression,
// the same argument carries the expression instead.
inline IndexDef Index(std::string name, std::string fields, IndexOptionSet options) {
    return MakeIndexDef(std::move(name), std::move(fields), options);
}

// The primary indexes in the samples use both bits together with an empty name.
constexpr IndexOptionSet PrimaryUnique = OptionBit(ixPrimary) | OptionBit(ixUnique);

// One storage for the shared driver tests: how to make its driver in a
// folder, the extension of its tables, and a structure it holds exactly.
struct ParadoxKind {
    static std::unique_ptr<TableDriver> Make(const std::filesystem::path& dir) {
        return std::make_unique<ParadoxDriver>(dir);
    }
    static std::string Ext() { return ".DB"; }
    static TableStructure Sample() {
        return {{Field("ID", ftInteger), Field("NAME", ftString, 30), Field("PRICE", ftBCD, 2),
                 Field("NOTE", ftMemo, 20), Field("ADDED", ftDate), Field("PAID", ftBoolean),
                 Field("AMOUNT", ftCurrency), Field("WEIGHT", ftFloat), Field("STAMP", ftDateTime),
                 Field("PHOTO", ftGraphic, 0), Field("COUNTER", ftAutoInc)},
                {Index("", "ID", PrimaryUnique)}};
    }
};

struct DbaseKind {
    static std::unique_ptr<TableDriver> Make(const std::filesystem::path& dir) {
        return std::make_unique<DbaseDriver>(dir);
    }
    static std::string Ext() { return ".DBF"; }
    // No ftBCD or ftFloat here: numbers with decimals come back as ftFloat with the width as
    // precision, which would not equal what was given. The index list is empty because the driver
    // refuses indexes.
    static TableStructure Sample() {
        return {{Field("ID", ftInteger), Field("NAME", ftString, 30), Field("QTY", ftSmallint),
                 Field("NOTE", ftMemo), Field("ADDED", ftDate), Field("PAID", ftBoolean)},
                {}};
    }
};

struct TextKind {
    static std::unique_ptr<TableDriver> Make(const std::filesystem::path& dir) {
        return std::make_unique<TextTableDriver>(dir);
    }
    static std::string Ext() { return ".TXT"; }
    // ftBCD has its precision spelled out, so that the field read back can be compared with it
    // exactly.
    static TableStructure Sample() {
        return {{Field("ID", ftInteger), Field("NAME", ftString, 30), Field("PRICE", ftBCD, 2, false, 10),
                 Field("QTY", ftSmallint), Field("AMOUNT", ftCurrency), Field("WEIGHT", ftFloat),
                 Field("ADDED", ftDate), Field("AT", ftTime), Field("STAMP", ftDateTime),
                 Field("PAID", ftBoolean)},
                {}};
    }
};

struct SqliteKind {
    static std::unique_ptr<TableDriver> Make(const std::filesystem::path& dir) {
        return std::make_unique<SqliteDriver>(dir / "test.sqlite");
    }
    // Tables live inside one database file, so their names carry no extension.
    static std::string Ext() { return ""; }
    static TableStructure Sample() {
        TableStructure s;
        // Every type but ftUnknown, ftAutoInc and ftCursor, named by its number.
        for (const FieldTypeRow& row : FieldTypeRows) {
            FieldType type = row.type;
            if (type == ftUnknown || type == ftAutoInc || type == ftCursor)
                continue;
            // The number of the type gives the name and the rest: number 9 becomes F9 and is not
            // required because 9 is odd, while F2 is required. So both values of the flag are
            // tried across the list.
            int n = int(type);
            int size = type == ftString || type == ftBytes || type == ftVarBytes || type == ftMemo ? 20 : 0;
            s.fields.push_back(
                Field("F" + std::to_string(n), type, size, n % 2 == 0, type == ftBCD ? 12 : 0));
        }
        // The primary index below covers F1;F2. F2 is required by its even number; the first field
        // of the list is made so here, whatever its number.
        s.fields[0].FieldRequired = true;
        // These indexes name fields by type number. Renumbering FieldType would make them cover
        // other types, or fields that do not exist.
        s.indexes = {Index("", "F1;F2", PrimaryUnique), Index("BYDATE", "F9", OptionBit(ixDescending)),
                     Index("BYNAME", "F1", OptionBit(ixUnique) | OptionBit(ixCaseInsensitive)),
                     Index("BYTWO", "F3;F6", 0)};
        return s;
    }
};

// A database file of the Firebird engine inside the process.
struct FirebirdKind {
    static std::unique_ptr<TableDriver> Make(const std::filesystem::path& dir) {
        // Static, so one cache serves all drivers made here and outlives each of them.
        static LoginCache logins;
        return EmbeddedFirebird(dir / "test.fdb", logins);
    }
    static std::string Ext() { return ""; }
    // The required NAME has a unique index that ignores case, and BYDAY covers two fields in
    // descending order, so options and field lists both have to survive the trip.
    static TableStructure Sample() {
        return {{Field("ID", ftAutoInc), Field("NAME", ftString, 30, true), Field("QTY", ftSmallint),
                 Field("PRICE", ftBCD, 2, false, 12), Field("WEIGHT", ftFloat), Field("PAID", ftBoolean),
                 Field("ADDED", ftDate), Field("AT", ftTime), Field("STAMP", ftDateTime),
                 Field("CODE", ftBytes, 4), Field("TAG", ftVarBytes, 8), Field("NOTE", ftMemo, 80),
                 Field("DATA", ftBlob, 0), Field("PHOTO", ftGraphic, 0), Field("RTF", ftFmtMemo, 10),
                 Field("OLE", ftParadoxOle), Field("DOLE", ftDBaseOle), Field("TYPED", ftTypedBinary)},
                {Index("", "ID", PrimaryUnique),
                 Index("BYNAME", "NAME", OptionBit(ixUnique) | OptionBit(ixCaseInsensitive)),
                 Index("BYDAY", "ADDED;QTY", OptionBit(ixDescending))}};
    }
};

} // namespace velkar::test
