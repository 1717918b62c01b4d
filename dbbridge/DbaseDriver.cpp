#include "DbaseDriver.h"

#include <ctime>
#include <fstream>

#include "DosCyrillic.h"
#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "StructureChecks.h"
#include "TableReplacement.h"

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
// Language driver bytes of tables whose names are in DOS code page 866.
constexpr unsigned char LanguageRussianDos = 0x26;
constexpr unsigned char LanguageRussian866 = 0x65;
constexpr std::size_t MemoBlockLength = 512;

// Numbers are kept as text of a width and a count of decimals. Whole numbers
// of these two widths read as the engine's integer types; every other number
// reads as a float with its width as precision and its decimals as size.
constexpr int SmallintWidth = 6;
constexpr int IntegerWidth = 11;
constexpr int FloatWidth = 20;
constexpr int FloatDecimals = 4;
constexpr int MaxNumberWidth = 20;
constexpr int MaxDecimals = 15;

struct DbfField {
    std::string name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

unsigned Little16(const std::string& bytes, std::size_t at) {
    return unsigned(static_cast<unsigned char>(bytes[at])) |
           unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

void PutLittle(std::string& bytes, std::size_t at, unsigned value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

std::string ReadFile(std::string_view table, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof())
        throw EngineError(TableMessage(table, "unable to read " + file.string()));
    return bytes;
}

std::vector<DbfField> ParseHeader(std::string_view table, const std::string& bytes) {
    if (bytes.size() < HeaderLength + 1)
        throw EngineError(TableMessage(table, "not a dBASE table: the file is shorter than its header"));
    unsigned char version = static_cast<unsigned char>(bytes[0]);
    if ((version & 0x07) == 0x04)
        throw EngineError(TableMessage(table, "dBASE 7 tables are not supported"));
    std::size_t headerLength = Little16(bytes, 8);
    if (headerLength > bytes.size())
        throw EngineError(TableMessage(table, "not a dBASE table: the header is cut short"));
    std::vector<DbfField> fields;
    for (std::size_t at = HeaderLength; at + DescriptorLength <= headerLength && bytes[at] != HeaderEnd;
         at += DescriptorLength) {
        DbfField f;
        std::string_view name(bytes.data() + at, 11);
        f.name = std::string(name.substr(0, name.find('\0')));
        f.type = bytes[at + 11];
        f.length = static_cast<unsigned char>(bytes[at + 16]);
        f.decimals = static_cast<unsigned char>(bytes[at + 17]);
        if (f.name.empty())
            throw EngineError(TableMessage(table, "not a dBASE table: field " +
                                                      std::to_string(fields.size() + 1) + " has no name"));
        fields.push_back(f);
    }
    if (fields.empty())
        throw EngineError(TableMessage(table, "not a dBASE table: the header holds no field"));
    return fields;
}

FieldDef ToFieldDef(const DbfField& f) {
    FieldDef def;
    def.Name = f.name;
    switch (f.type) {
    case 'C':
        def.DataType = ftString;
        // Character fields longer than 255 keep the high byte in the decimals byte.
        def.Size = std::uint16_t(f.length + 256 * f.decimals);
        break;
    case 'N':
    case 'F':
        if (f.type == 'N' && f.decimals == 0 && f.length == SmallintWidth)
            def.DataType = ftSmallint;
        else if (f.type == 'N' && f.decimals == 0 && f.length == IntegerWidth)
            def.DataType = ftInteger;
        else {
            def.DataType = ftFloat;
            def.Size = std::uint16_t(f.decimals);
            def.Precision = f.length;
        }
        break;
    case 'L':
        def.DataType = ftBoolean;
        break;
    case 'D':
        def.DataType = ftDate;
        break;
    case 'M':
        def.DataType = ftMemo;
        break;
    default:
        def.DataType = ftUnknown;
        break;
    }
    return def;
}

DbfField ToDbfField(const FieldDef& def) {
    DbfField f;
    f.name = def.Name;
    switch (def.DataType) {
    case ftString:
        f.length = def.Size;
        break;
    case ftSmallint:
        f.type = 'N';
        f.length = SmallintWidth;
        break;
    case ftInteger:
        f.type = 'N';
        f.length = IntegerWidth;
        break;
    case ftFloat:
        f.type = 'F'; // a binary float is kept as a float number, of the same width as the engine's numbers
        f.length = FloatWidth;
        f.decimals = FloatDecimals;
        break;
    case ftBCD:
        f.type = 'N';
        f.length = def.Precision ? def.Precision : FloatWidth;
        f.decimals = def.Size;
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
    }
    return f;
}

void CheckNumber(std::string_view table, const FieldDef& def) {
    int width = def.Precision ? def.Precision : FloatWidth;
    int decimals = def.Size;
    if (width < 1 || width > MaxNumberWidth || decimals > MaxDecimals ||
        (decimals > 0 && decimals > width - 2))
        throw EngineError(FieldMessage(table, def.Name,
                                       "a dBASE number (ftBCD) has a precision from 1 to 20 and at most 15 "
                                       "decimals, two fewer than its precision; not precision " +
                                           std::to_string(width) + " with " + std::to_string(decimals) +
                                           " decimals"));
    if (decimals == 0 && (width == SmallintWidth || width == IntegerWidth))
        throw EngineError(FieldMessage(table, def.Name,
                                       "a whole dBASE number of precision " + std::to_string(width) +
                                           " reads back as " +
                                           (width == SmallintWidth ? "ftSmallint" : "ftInteger") +
                                           "; give that type or another precision"));
}

void CheckField(std::string_view table, const FieldDef& def) {
    switch (def.DataType) {
    case ftString:
        if (def.Size < 1 || def.Size > 254)
            throw EngineError(
                FieldMessage(table, def.Name,
                             "a character field (ftString) of a dBASE table needs a size from 1 to "
                             "254, not " +
                                 std::to_string(def.Size)));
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
        if (def.Size != 0)
            throw EngineError(FieldMessage(table, def.Name,
                                           FieldTypeText(def.DataType) +
                                               " has no size in a dBASE table; give 0, not " +
                                               std::to_string(def.Size)));
        break;
    default:
        throw EngineError(
            FieldMessage(table, def.Name, "a dBASE table has no field type " + FieldTypeText(def.DataType)));
    }
    if (def.Required)
        throw EngineError(FieldMessage(
            table, def.Name, "dBASE tables cannot mark a field as required; mark it as not required"));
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
    std::string bytes = ReadFile(table, file);
    std::vector<DbfField> fields = ParseHeader(table, bytes);
    // Leaving out the index tags would describe the table as having none.
    if ((bytes[28] & 0x01) && files_.Find(WithExtension(table, ".MDX")))
        throw EngineError(TableMessage(table, "the index tags of dBASE tables (.MDX) cannot be read"));
    unsigned char language = static_cast<unsigned char>(bytes[29]);
    bool dos = language == LanguageRussian866 || language == LanguageRussianDos;
    TableStructure s;
    for (const auto& f : fields) {
        s.fields.push_back(ToFieldDef(f));
        if (dos)
            s.fields.back().Name = Cp866ToWin1251(f.name);
    }
    return s;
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
        memo = memo || def.DataType == ftMemo;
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
