#include "DbaseDriver.h"

#include <ctime>
#include <fstream>

#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "StoredNames.h"
#include "StructureChecks.h"
#include "TableReplacement.h"
#include "dbbridge/formats/ByteSource.h"
#include "dbbridge/formats/DbfFieldTypes.h"
#include "dbbridge/formats/DbfHeader.h"
#include "dbbridge/formats/DbfIndexTags.h"

namespace velkar {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t HeaderLength = 32;
constexpr std::size_t DescriptorLength = 32;
constexpr std::size_t MaxFieldNameLength = 10;
constexpr char HeaderEnd = 0x0D;
constexpr char FileEnd = 0x1A;
constexpr unsigned char VersionPlain = 0x03;    // dBASE III, no memo
constexpr unsigned char VersionWithMemo = 0x83; // dBASE III with a .DBT memo file
constexpr unsigned char LanguageRussian1251 = 0xC9;
constexpr std::size_t MemoBlockLength = 512;
constexpr int MaxNumberWidth = 20;
constexpr int MaxDecimals = 15;

struct DbfField {
    std::string name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

void PutLittle(std::string& bytes, std::size_t at, unsigned value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// The whole number type created at this width, if any.
const DbfWholeNumber* WholeNumberOfWidth(int width) {
    for (const auto& whole : DbfWholeNumbers)
        if (whole.width == width)
            return &whole;
    return nullptr;
}

int WholeNumberWidth(FieldType fieldType) {
    for (const auto& whole : DbfWholeNumbers)
        if (whole.fieldType == fieldType)
            return whole.width;
    return 0;
}

DbfField ToDbfField(const FieldDescription& def) {
    DbfField f;
    f.name = def.FieldName;
    switch (def.FieldType) {
    case ftString:
        f.length = def.FieldSize;
        break;
    case ftSmallint:
    case ftInteger:
        f.type = 'N';
        f.length = WholeNumberWidth(def.FieldType);
        break;
    case ftFloat:
        f.type = 'F'; // a binary float is kept as a float number, of the same width as the engine's numbers
        f.length = DbfFloatWidth;
        f.decimals = DbfFloatDecimals;
        break;
    case ftBCD:
        f.type = 'N';
        f.length = def.FieldPrecision ? def.FieldPrecision : DbfFloatWidth;
        f.decimals = def.FieldSize;
        break;
    case ftBoolean:
        f.type = 'L';
        f.length = 1;
        break;
    case ftDate:
        f.type = 'D';
        f.length = 8;
        break;
    case ftMemo:
        f.type = 'M';
        f.length = 10;
        break;
    default: // no other type passes the check before a table is made
        break;
    }
    return f;
}

void CheckNumber(std::string_view table, const FieldDescription& def) {
    int width = def.FieldPrecision ? def.FieldPrecision : DbfFloatWidth;
    int decimals = def.FieldSize;
    if (width < 1 || width > MaxNumberWidth || decimals > MaxDecimals ||
        (decimals > 0 && decimals > width - 2))
        throw EngineError(FieldMessage(table, def.FieldName,
                                       "a dBASE number (ftBCD) has a precision from 1 to 20 and at most 15 "
                                       "decimals, two fewer than its precision; not precision " +
                                           std::to_string(width) + " with " + std::to_string(decimals) +
                                           " decimals"));
    if (const DbfWholeNumber* whole = decimals == 0 ? WholeNumberOfWidth(width) : nullptr)
        throw EngineError(FieldMessage(table, def.FieldName,
                                       "a whole dBASE number of precision " + std::to_string(width) +
                                           " reads back as " + std::string(FieldTypeName(whole->fieldType)) +
                                           "; give that type or another precision"));
}

void CheckField(std::string_view table, const FieldDescription& def) {
    switch (def.FieldType) {
    case ftString:
        if (def.FieldSize < 1 || def.FieldSize > 254)
            throw EngineError(
                FieldMessage(table, def.FieldName,
                             "a character field (ftString) of a dBASE table needs a size from 1 to "
                             "254, not " +
                                 std::to_string(def.FieldSize)));
        break;
    case ftBCD:
        CheckNumber(table, def);
        break;
    case ftSmallint:
    case ftInteger:
    case ftFloat:
    case ftBoolean:
    case ftDate:
    case ftMemo:
        if (def.FieldSize != 0)
            throw EngineError(FieldMessage(table, def.FieldName,
                                           std::string(FieldTypeName(def.FieldType)) +
                                               " has no size in a dBASE table; give 0, not " +
                                               std::to_string(def.FieldSize)));
        break;
    default:
        throw EngineError(
            FieldMessage(table, def.FieldName,
                         "a dBASE table has no field type " + std::string(FieldTypeName(def.FieldType))));
    }
    if (def.FieldRequired)
        throw EngineError(FieldMessage(
            table, def.FieldName, "dBASE tables cannot mark a field as required; mark it as not required"));
}

void CheckIndex(std::string_view table, const IndexDef& index) {
    if (index.Has(ixPrimary))
        throw EngineError(IndexMessage(table, index, "dBASE tables have no primary index"));
    throw EngineError(IndexMessage(table, index, "the index tags of dBASE tables (.MDX) are not supported"));
}

std::string MakeHeader(const std::vector<DbfField>& fields, bool memo) {
    std::size_t headerLength = HeaderLength + DescriptorLength * fields.size() + 1;
    unsigned recordLength = 1; // the deletion flag
    for (const auto& f : fields)
        recordLength += unsigned(f.length);
    std::string bytes(headerLength, '\0');
    std::time_t now = std::time(nullptr);
    std::tm date{};
    localtime_r(&now, &date);
    bytes[0] = char(memo ? VersionWithMemo : VersionPlain);
    bytes[1] = char(date.tm_year % 256);
    bytes[2] = char(date.tm_mon + 1);
    bytes[3] = char(date.tm_mday);
    PutLittle(bytes, 8, unsigned(headerLength), 2);
    PutLittle(bytes, 10, recordLength, 2);
    bytes[29] = char(LanguageRussian1251);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::size_t at = HeaderLength + DescriptorLength * i;
        bytes.replace(at, fields[i].name.size(), fields[i].name);
        bytes[at + 11] = fields[i].type;
        bytes[at + 16] = char(fields[i].length);
        bytes[at + 17] = char(fields[i].decimals);
    }
    bytes[headerLength - 1] = HeaderEnd;
    return bytes + FileEnd;
}

// An empty dBASE III memo file: one header block whose first word is the next free block.
std::string MakeMemoFile() {
    std::string bytes(MemoBlockLength, '\0');
    PutLittle(bytes, 0, 1, 4);
    return bytes;
}

bool IsDbaseCompanion(std::string_view ext) {
    return ext == ".DBT" || ext == ".MDX";
}

} // namespace

std::vector<std::string> DbaseDriver::ListTables() const {
    return files_.NamesWithExtension(".DBF");
}

bool DbaseDriver::Exists(std::string_view table) const {
    return files_.Find(table).has_value();
}

TableStructure DbaseDriver::Read(std::string_view table) const {
    auto file = files_.Require(table);
    DbfHeader header = ParseDbfHeader(table, FileBytes(table, file).Read(0, MaxDbfHeaderLength));
    const unsigned declared = DbfLanguageCodePage(header.languageDriver);
    const NameCodePage codePage{declared ? declared : undeclaredCodePage_, declared != 0};
    TableStructure s;
    s.textCodePage = codePage.codePage;
    for (const auto& column : header.columns) {
        if (IsDbfSystemColumn(column))
            continue;
        s.fields.push_back(DescribeDbfColumn(table, column, header.family));
        s.fields.back().FieldName = StoredNameToWin1251(table, "field", column.name, codePage);
    }
    ReadIndexTags(table, header, codePage, s);
    return s;
}

void DbaseDriver::ReadIndexTags(std::string_view table, const DbfHeader& header, NameCodePage codePage,
                                TableStructure& s) const {
    if (!header.hasIndexFile)
        return;
    bool fox = header.family == DbfFamily::FoxPro || header.family == DbfFamily::VisualFoxPro;
    std::string expected = WithExtension(table, fox ? ".CDX" : ".MDX");
    std::string other = WithExtension(table, fox ? ".MDX" : ".CDX");
    // dBASE III headers (version 0x03) serve FoxPro tables too: either file may be the one.
    std::string found = files_.Find(expected)                                  ? expected
                        : header.version == VersionPlain && files_.Find(other) ? other
                                                                               : std::string();
    if (found.empty()) {
        s.warnings.push_back(TableMessage(table, "its header says it has index tags, but its index file " +
                                                     Utf8(expected) +
                                                     " is missing; the description holds no index"));
        return;
    }
    FileBytes source(table, *files_.Find(found));
    std::vector<DbfIndexTag> tags = ExtensionOf(found) == ".CDX" ? ParseCdxTags(table, found, source)
                                                                 : ParseMdxTags(table, found, source);
    for (DbfIndexTag tag : tags) {
        tag.name = StoredNameToWin1251(table, "index", tag.name, codePage);
        tag.expression =
            StoredNameToWin1251(table, "index " + Utf8(tag.name) + " with key", tag.expression, codePage);
        tag.filter =
            StoredNameToWin1251(table, "index " + Utf8(tag.name) + " with filter", tag.filter, codePage);
        s.indexes.push_back(IndexFromTag(tag, s.fields));
        if (!tag.filter.empty())
            s.warnings.push_back(IndexMessage(table, s.indexes.back(),
                                              "its filter FOR " + Utf8(tag.filter) +
                                                  " is not part of a description; the index is described "
                                                  "without it"));
        using Unread = DbfIndexTag::UnreadFilter;
        if (tag.unreadFilter == Unread::None)
            continue;
        const std::string keeps = tag.unreadFilter == Unread::Present
                                      ? std::string("it has")
                                      : "its index file " + Utf8(found) + " may keep";
        s.warnings.push_back(IndexMessage(table, s.indexes.back(),
                                          keeps +
                                              " a filter (FOR) that cannot be read: the index may hold only "
                                              "some of the table's rows, and is described as if it held "
                                              "them all"));
    }
}

void DbaseDriver::CheckCreate(std::string_view table, const TableStructure& structure,
                              const IndexDefList& extraIndexes) const {
    CheckCommonStructure(table, structure, extraIndexes, MaxFieldNameLength, "dBASE");
    for (const auto& f : structure.fields)
        CheckField(table, f);
    for (const auto& index : structure.indexes)
        CheckIndex(table, index);
    for (const auto& index : extraIndexes)
        CheckIndex(table, index);
}

void DbaseDriver::Create(std::string_view table, const TableStructure& structure) {
    CheckCreate(table, structure, {});
    std::vector<DbfField> fields;
    bool memo = false;
    for (const auto& def : structure.fields) {
        fields.push_back(ToDbfField(def));
        memo = memo || def.FieldType == ftMemo;
    }
    // Built beside the old table, which stays untouched until both files are complete.
    TableReplacement replacement(files_, table);
    replacement.AddFile(table, MakeHeader(fields, memo));
    if (memo)
        replacement.AddFile(WithExtension(table, ".DBT"), MakeMemoFile());
    replacement.Commit(IsDbaseCompanion);
}

void DbaseDriver::AddIndex(std::string_view table, const IndexDef& index) {
    CheckIndex(table, index);
}

} // namespace velkar
