#include "GenerationNames.h"

#include <array>
#include <unordered_set>

#include "ControlKind.h"
#include "DatasetKinds.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// Latin spelling of the lower-case letters "а" to "я" (0xE0 to 0xFF); the
// capitals 0xC0 to 0xDF use the same entries in upper case.
constexpr std::array<std::string_view, 32> Transliteration = {
    "a", "b", "v", "g", "d", "e", "dj", "z",  "i",  "j",   "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "h", "c",  "ch", "sh", "sch", "_", "y", "_", "e", "yu", "ya"};

bool IsAsciiIdentChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

void AppendUpper(std::string& out, std::string_view latin) {
    for (char c : latin)
        out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string IdentOfTable(const std::string& tableName) {
    return MakeIdentifier(StripExtension(tableName));
}

std::string DatasetPrefix(DatasetKind kind) {
    return std::string(TraitsOf(kind).namePrefix);
}

// The lookup dataset or data source would have the name of the main or the
// detail one (compared as the compiler does, without regard to case).
// Names are compared as the form refers to them, with the module's prefix.
bool LookupNamesTaken(const GenerationRequest& request, const GenerationNames& n) {
    std::string dataset = UpperCase1251(n.ModulePrefix + n.LookupDatasetName);
    std::string source = UpperCase1251(n.LookupSourceName);
    if (dataset == UpperCase1251(n.ModulePrefix + n.DatasetName) ||
        source == UpperCase1251(n.ModulePrefix + n.DatasourceName))
        return true;
    return request.FormKind == fkMasterDetail &&
           (dataset == UpperCase1251(n.DetailDatasetName) || source == UpperCase1251(n.DetailSourceName));
}

} // namespace

std::string MakeIdentifier(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsAsciiIdentChar(c))
            out += ch;
        else if (c == ' ')
            out += '_';
        else if (c >= 0xE0)
            out += Transliteration[c - 0xE0];
        else if (c >= 0xC0)
            AppendUpper(out, Transliteration[c - 0xC0]);
    }
    return out;
}

std::string StripExtension(std::string_view text) {
    return std::string(text.substr(0, text.find('.')));
}

GenerationNames DeriveNames(const GenerationRequest& request) {
    GenerationNames n;
    n.TableIdent = IdentOfTable(request.MainTableName);
    n.UnitName = "u" + n.TableIdent;
    n.ModulePrefix = request.UseDataModule ? request.ModuleName + "." : std::string();
    n.DatasetName = DatasetPrefix(request.DatasetKind) + n.TableIdent;
    n.DatasourceName = request.DatasourceName;
    n.DetailDatasetName = n.ModulePrefix + "tbl" + IdentOfTable(request.DetailTableName);
    n.DetailSourceName = n.ModulePrefix + "ds" + IdentOfTable(request.DetailTableName);
    n.LookupSourceName = n.ModulePrefix + "ds" + IdentOfTable(request.LookupTableName);
    n.LookupDatasetName = DatasetPrefix(request.DatasetKind) + IdentOfTable(request.LookupTableName);
    if (LookupNamesTaken(request, n)) {
        n.LookupDatasetName += "Lookup";
        n.LookupSourceName += "Lookup";
    }
    return n;
}

std::string FieldIdent(const FieldRow& row) {
    return MakeIdentifier(row[colName]);
}

std::string ControlName(const FieldRow& row) {
    return std::string(KindPrefix(KindFromLetter(row[colLook]))) + FieldIdent(row);
}

std::vector<std::string> UniqueControlNames(const FieldRows& rows) {
    std::vector<std::string> names(rows.size());
    std::unordered_set<std::string> taken; // upper case
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].Included())
            continue;
        const std::string base = ControlName(rows[i]);
        std::string name = base;
        for (int suffix = 2; taken.count(UpperCase1251(name)) != 0; ++suffix)
            name = base + std::to_string(suffix);
        taken.insert(UpperCase1251(name));
        names[i] = std::move(name);
    }
    return names;
}

bool IsIdentifier(std::string_view text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (char c : text)
        if (!IsAsciiIdentChar(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string LabelName(std::size_t rowIndex) {
    return "Label" + std::to_string(rowIndex);
}

OutputFiles OutputFilesFor(const std::filesystem::path& folder, const GenerationNames& names) {
    return {folder / (names.UnitName + ".PAS"), folder / (names.UnitName + ".TXT"),
            folder / (names.UnitName + ".DFM")};
}

OutputFiles LazarusOutputFilesFor(const std::filesystem::path& folder, const GenerationNames& names) {
    std::string file = names.UnitName;
    for (char& c : file)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return {folder / (file + ".pas"), folder / (file + ".lfm"), {}};
}

} // namespace velkar
