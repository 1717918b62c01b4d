/*
 * Handles text tables, each a .TXT file with the rows and a .SCH schema file of the same base name
 * with the fields. Read parses the FIELD lines of the schema through ParseSchemaField, and Create
 * writes them with SchemaText; both use the TextTypes table and the same limits. CheckCreate
 * refuses what a schema cannot express and must pass before SchemaText runs. Create replaces both
 * files through TableReplacement and leaves the table without rows. Indexes are refused
 * throughout.
 */
#include "TextTableDriver.h"

#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include "DescriptionNames.h"
#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "StructureChecks.h"
#include "TableReplacement.h"
#include "platform/Win1251.h"

namespace velkar {

namespace fs = std::filesystem;

namespace {

// The schema's type words and the width and decimals each is written with.
struct TextType {
    FieldType fieldType;
    const char* word;
    int width;
    int decimals;
};

// The zero widths of CHAR and BCD are never written: SchemaText takes those from the field.
// ByFieldType and ByWord search this one table, so a type added here is known to both reading and
// writing.
constexpr std::array<TextType, 10> TextTypes = {{
    {ftString, "CHAR", 0, 0},
    {ftSmallint, "SHORTINT", 6, 0},
    {ftInteger, "LONGINT", 11, 0},
    {ftFloat, "FLOAT", 20, 4},
    {ftCurrency, "MONEY", 20, 2},
    {ftBCD, "BCD", 0, 0},
    {ftBoolean, "BOOL", 5, 0},
    {ftDate, "DATE", 10, 0},
    {ftTime, "TIME", 8, 0},
    {ftDateTime, "TIMESTAMP", 19, 0},
}};

// Written when a BCD field gives precision 0. Such a field therefore reads back with precision 20.
constexpr int DefaultBcdPrecision = 20;
// Both limits hold for reading and creating. The messages in CheckField spell out 255 and 32, so
// they must change along with these.
constexpr int MaxCharWidth = 255;
constexpr int MaxBcdDigits = 32;
constexpr std::size_t MaxFieldNameLength = 31;

// Gives null for a type that text tables lack; CheckField turns that into an error.
const TextType* ByFieldType(FieldType type) {
    for (const auto& t : TextTypes)
        if (t.fieldType == type)
            return &t;
    return nullptr;
}

const TextType* ByWord(std::string_view word) {
    std::string upper = UpperCase1251(word);
    if (upper == "NUMBER") // the classic schema's other name for a float
        upper = "FLOAT";
    for (const auto& t : TextTypes)
        if (upper == t.word)
            return &t;
    return nullptr;
}

std::string Trim(std::string_view text) {
    // The carriage return counts as a blank because Read opens the schema in binary mode, where
    // each line of a CRLF file still ends with one.
    std::size_t b = text.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    std::size_t e = text.find_last_not_of(" \t\r");
    return std::string(text.substr(b, e - b + 1));
}

// Keeps empty parts, so positions stay right: "A,,B" gives three parts and an empty line gives
// one. Quotes have no meaning here, which is why CheckField forbids commas in field names.
std::vector<std::string> SplitCommas(std::string_view line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = line.find(',', start);
        parts.push_back(
            Trim(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start)));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

// A width or a number of decimals of the schema: digits only, so that "3O"
// is no 3 and 70000 is not cut to 16 bits; nullopt when it is none.
std::optional<int> SchemaNumber(const std::string& text) {
    // Five digits at most keep stoi from overflowing. 70000 still passes here and is then refused
    // by the range check in FieldNumber.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// A number of the schema a field keeps, from least to most (its type's
// limits in a text table, which creating checks alike).
int FieldNumber(std::string_view table, const std::string& field, const std::string& type, const char* what,
                const std::string& text, int least, int most) {
    // Three cases get their own message: no number at all, text that is no number, and a number
    // outside least to most.
    if (text.empty())
        throw EngineError(
            FieldMessage(table, field, "its line in the schema file gives no " + std::string(what)));
    std::optional<int> n = SchemaNumber(text);
    if (!n)
        throw EngineError(FieldMessage(table, field,
                                       "its " + std::string(what) + " " + ShownName(text) +
                                           " in the schema file is not a whole number"));
    if (*n < least || *n > most)
        throw EngineError(FieldMessage(table, field,
                                       "its " + std::string(what) + " " + text +
                                           " in the schema file is outside what a " + type +
                                           " field of a text table has (" + std::to_string(least) + " to " +
                                           std::to_string(most) + ")"));
    return *n;
}

// "Field3 = NAME,CHAR,30,00,12": name, type, width, decimals, offset.
// What the description could not say as the schema has it is refused.
FieldDescription ParseSchemaField(std::string_view table, const std::string& value) {
    std::vector<std::string> parts = SplitCommas(value);
    // A short line gets empty parts, so the indexes below exist and a missing width is reported by
    // FieldNumber. The offset, the fifth part, is dropped.
    parts.resize(4);
    FieldDescription def;
    def.FieldName = parts[0];
    const TextType* t = ByWord(parts[1]);
    if (!t)
        throw EngineError(FieldMessage(
            table, def.FieldName, "its type " + ShownName(parts[1]) + " is not a field type of text tables"));
    def.FieldType = t->fieldType;
    // Only CHAR and BCD take numbers from the line. For the other types the width is fixed by
    // TextTypes, and the description keeps size 0, as CheckField demands.
    if (t->fieldType == ftString)
        def.FieldSize =
            std::uint16_t(FieldNumber(table, def.FieldName, "CHAR", "width", parts[2], 1, MaxCharWidth));
    if (t->fieldType == ftBCD) {
        // The width becomes the precision and the decimals become the size: PRICE,BCD,12,02 gives
        // FieldPrecision 12 and FieldSize 2.
        def.FieldPrecision = FieldNumber(table, def.FieldName, "BCD", "width", parts[2], 0, MaxBcdDigits);
        def.FieldSize =
            std::uint16_t(FieldNumber(table, def.FieldName, "BCD", "decimals", parts[3], 0, MaxBcdDigits));
    }
    return def;
}

// Pads to at least two digits and never cuts: 5 gives 05, 123 stays 123.
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Builds the whole schema in memory. An integer ID followed by a string NAME of size 10 gives
// FIELD1=ID,LONGINT,11,00,00 and FIELD2=NAME,CHAR,10,00,11, because each offset is the sum of the
// widths before it.
std::string SchemaText(std::string_view table, const FieldDescriptionList& fields) {
    std::string text = "[" + WithExtension(table, "") + "]\r\n";
    text += "FILETYPE=VARYING\r\nCHARSET=ANSI\r\nDELIMITER=\"\r\nSEPARATOR=,\r\n";
    int offset = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDescription& f = fields[i];
        // Not tested for null: the fields must have passed CheckField, which Create sees to
        // through CheckCreate.
        const TextType* t = ByFieldType(f.FieldType);
        int width = t->width;
        int decimals = t->decimals;
        if (f.FieldType == ftString)
            width = f.FieldSize;
        if (f.FieldType == ftBCD) {
            width = f.FieldPrecision ? f.FieldPrecision : DefaultBcdPrecision;
            decimals = f.FieldSize;
        }
        text += "FIELD" + std::to_string(i + 1) + "=" + f.FieldName + "," + t->word + "," + TwoDigits(width) +
                "," + TwoDigits(decimals) + "," + TwoDigits(offset) + "\r\n";
        offset += width;
    }
    return text;
}

void CheckField(std::string_view table, const FieldDescription& def) {
    const TextType* t = ByFieldType(def.FieldType);
    if (!t)
        throw EngineError(
            FieldMessage(table, def.FieldName,
                         "a text table has no field type " + std::string(FieldTypeName(def.FieldType))));
    // A comma would split the name when the line is read back, and blanks at its ends would be
    // lost to Trim.
    if (def.FieldName.find_first_of(",=[]\"") != std::string::npos || Trim(def.FieldName) != def.FieldName)
        throw EngineError(
            FieldMessage(table, def.FieldName,
                         "a field name of a text table cannot hold , = [ ] \" or begin or end with a "
                         "blank"));
    // A schema line has no place for the required flag, so it is refused instead of being dropped
    // silently.
    if (def.FieldRequired)
        throw EngineError(FieldMessage(
            table, def.FieldName, "text tables cannot mark a field as required; mark it as not required"));
    if (def.FieldType == ftString && (def.FieldSize < 1 || def.FieldSize > MaxCharWidth))
        throw EngineError(
            FieldMessage(table, def.FieldName,
                         "a character field (ftString) of a text table needs a size from 1 to 255, "
                         "not " +
                             std::to_string(def.FieldSize)));
    if (def.FieldType == ftBCD && (def.FieldPrecision > MaxBcdDigits || def.FieldSize > MaxBcdDigits))
        throw EngineError(FieldMessage(table, def.FieldName,
                                       "a BCD field of a text table has at most 32 digits and 32 decimals"));
    // The schema gives these types a fixed width, so a size other than 0 would be lost.
    if (def.FieldType != ftString && def.FieldType != ftBCD && def.FieldSize != 0)
        throw EngineError(FieldMessage(table, def.FieldName,
                                       std::string(FieldTypeName(def.FieldType)) +
                                           " has no size in a text table; give 0, not " +
                                           std::to_string(def.FieldSize)));
}

void RefuseIndex(std::string_view table, const IndexDef& index) {
    throw EngineError(IndexMessage(table, index, "text tables have no indexes"));
}

bool IsSchema(std::string_view ext) {
    // Upper case is enough, because Companions passes extensions as ExtensionOf returns them.
    return ext == ".SCH";
}

} // namespace

std::vector<std::string> TextTableDriver::ListTables() const {
    std::vector<std::string> names;
    // A .TXT without a schema is some other text file, not a table, and is left out.
    for (auto& name : files_.NamesWithExtension(".TXT"))
        if (files_.Find(WithExtension(name, ".SCH")))
            names.push_back(name);
    return names;
}

bool TextTableDriver::Exists(std::string_view table) const {
    return files_.Find(table) && files_.Find(WithExtension(table, ".SCH"));
}

TableStructure TextTableDriver::Read(std::string_view table) const {
    auto schema = files_.Find(WithExtension(table, ".SCH"));
    // Both files are required, though only the schema is opened: the rows play no part in the
    // structure.
    if (!files_.Find(table) || !schema)
        throw EngineError(
            TableMessage(table, "no such text table (a .TXT with its .SCH) in " + files_.Folder().string()));
    std::ifstream in(*schema, std::ios::binary);
    if (!in)
        throw EngineError(TableMessage(table, "unable to read " + schema->string()));
    TableStructure s;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t eq = line.find('=');
        // Section headings and blank lines have no equals sign and are passed over.
        if (eq == std::string::npos)
            continue;
        std::string key = UpperCase1251(Trim(std::string_view(line).substr(0, eq)));
        // Accepts FIELD followed by digits only, so FIELD12 counts and FIELDX or FILETYPE do not.
        // Fields are added in the order of their lines; the number itself is not used.
        if (key.rfind("FIELD", 0) == 0 && key.size() > 5 &&
            key.find_first_not_of("0123456789", 5) == std::string::npos)
            s.fields.push_back(ParseSchemaField(table, Trim(std::string_view(line).substr(eq + 1))));
    }
    return s;
}

void TextTableDriver::CheckCreate(std::string_view table, const TableStructure& structure,
                                  const IndexDefList& extraIndexes) const {
    // Indexes are looked at first, so a structure with one is refused for that reason before its
    // fields are judged. RefuseIndex throws at once, so only the first index is named.
    for (const auto& index : structure.indexes)
        RefuseIndex(table, index);
    for (const auto& index : extraIndexes)
        RefuseIndex(table, index);
    CheckCommonStructure(table, structure, extraIndexes, MaxFieldNameLength, "text");
    for (const auto& f : structure.fields)
        CheckField(table, f);
}

void TextTableDriver::Create(std::string_view table, const TableStructure& structure) {
    // Throws before any temporary file is made.
    CheckCreate(table, structure, {});
    // Built beside the old table, which stays untouched until both files are complete.
    TableReplacement replacement(files_, table);
    // The .TXT is added first so that Commit renames it last, after its schema. It is created
    // empty, which is a table without rows.
    replacement.AddFile(table, {});
    replacement.AddFile(WithExtension(table, ".SCH"), SchemaText(table, structure.fields));
    // The schema just written matches IsSchema too, but Commit keeps it because its name is among
    // the new files.
    replacement.Commit(IsSchema);
}

void TextTableDriver::AddIndex(std::string_view table, const IndexDef& index) {
    RefuseIndex(table, index);
}

} // namespace velkar
