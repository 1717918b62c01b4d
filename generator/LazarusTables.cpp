#include "LazarusTables.h"

#include <array>

#include "GeneratorError.h"
#include "LookupControls.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

constexpr std::array<LazarusStorageTraits, 4> StorageTable = {{
    {StorageKind::Folder, "TDbf", "dbf", "", "", "", false},
    {StorageKind::Sqlite, "TSQLQuery", "sqldb", "TSQLite3Connection", "sqlite3conn", "", false},
    {StorageKind::Firebird, "TSQLQuery", "sqldb", "TIBConnection", "ibconnection", "UTF8", true},
    {StorageKind::Postgres, "TSQLQuery", "sqldb", "TPQConnection", "pqconnection", "UTF8", true},
}};

struct ControlRow {
    std::string_view fieldGridClass; // upper case
    std::string_view lclClass;
    std::string_view unit;
    bool tabOrder;
    bool lookup;
};

// The field grid's classes; both lookup combos become the LCL's one.
constexpr std::array<ControlRow, 12> ControlTable = {{
    {"TDBEDIT", "TDBEdit", "DBCtrls", true, false},
    {"TDBDATEEDIT", "TDBDateEdit", "DBExtCtrls", true, false},
    {"TDBCOMBOBOX", "TDBComboBox", "DBCtrls", true, false},
    {"TRXDBLOOKUPCOMBO", "TDBLookupComboBox", "DBCtrls", true, true},
    {"TDBLOOKUPCOMBO", "TDBLookupComboBox", "DBCtrls", true, true},
    {"TDBLOOKUPCOMBOBOX", "TDBLookupComboBox", "DBCtrls", true, true},
    {"TDBMEMO", "TDBMemo", "DBCtrls", true, false},
    {"TDBIMAGE", "TDBImage", "DBCtrls", false, false},
    {"TDBCHECKBOX", "TDBCheckBox", "DBCtrls", true, false},
    {"TDBTEXT", "TDBText", "DBCtrls", false, false},
    {"TEDIT", "TEdit", "StdCtrls", true, false},
    {"TMEMO", "TMemo", "StdCtrls", true, false},
}};

struct ClassUnitRow {
    std::string_view className;
    std::string_view unit;
};
// The form's own classes that are no field controls.
constexpr std::array<ClassUnitRow, 8> FormClassUnits = {{
    {"TLabel", "StdCtrls"},
    {"TPanel", "ExtCtrls"},
    {"TScrollBox", "Forms"},
    {"TDataSource", "DB"},
    {"TDBNavigator", "DBCtrls"},
    {"TDBGrid", "DBGrids"},
    {"TBitBtn", "Buttons"},
    {"TSQLTransaction", "sqldb"},
}};

// The type of a folder's table from its extension, as the engine takes it:
// no extension or any other than .DBF and .TXT is a Paradox table.
std::string_view FolderTableRefusal(const std::string& table) {
    const std::size_t dot = table.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : UpperCase1251(table.substr(dot));
    if (ext == ".DBF")
        return {};
    return ext == ".TXT" ? "a text table" : "a Paradox table";
}

void CheckFolderTable(const std::string& table) {
    if (table.empty())
        return;
    // The form hands the name to TDbf beside FilePath: a path in it would
    // open a file outside the folder.
    if (table.find_first_of("/\\") != std::string::npos || table == "." || table == "..")
        throw GeneratorError("The Lazarus target cannot use " + Win1251ToUtf8(table) +
                             ": a table name cannot lead out of its folder (no / or \\, neither . nor ..)");
    if (std::string_view refusal = FolderTableRefusal(table); !refusal.empty())
        throw GeneratorError("The Lazarus target cannot use " + Win1251ToUtf8(table) + ": it is " +
                             std::string(refusal) +
                             ", and the LCL has no dataset for Paradox or text tables (dBASE folders, "
                             "SQLite, Firebird and PostgreSQL have one)");
}

// The LCL's dBASE dataset names a table's fields with the header's bytes,
// in the table's code page, while the form file and unit are UTF-8: a form
// that names a field with letters outside ASCII finds no such field and
// cannot open. Refused here rather than written into a form that fails.
void CheckFolderFieldName(const std::string& table, const std::string& field) {
    for (unsigned char c : field)
        if (c >= 0x80)
            throw GeneratorError("The Lazarus target cannot use the field " + Win1251ToUtf8(field) + " of " +
                                 Win1251ToUtf8(table) +
                                 ": the LCL reads the field names of a dBASE table in the table's code page, "
                                 "so a form can name only fields of Latin letters, digits and signs there; "
                                 "rename the field or use an SQL storage");
}

void CheckFolderFieldNames(const GenerationRequest& request) {
    for (const FieldRow& row : request.FieldRows)
        if (row.Included())
            CheckFolderFieldName(request.MainTableName, row[colName]);
    for (const std::string& key : request.KeyFields)
        CheckFolderFieldName(request.MainTableName, key);
    if (request.FormKind == fkMasterDetail)
        for (const LinkField& link : request.LinkFields) {
            CheckFolderFieldName(request.DetailTableName, link.detail);
            CheckFolderFieldName(request.MainTableName, link.master);
        }
    if (FormHasLookupDataset(request)) {
        CheckFolderFieldName(request.LookupTableName, request.LookupKeyField);
        CheckFolderFieldName(request.LookupTableName, request.LookupDisplayField);
    }
}

} // namespace

const LazarusStorageTraits& LazarusStorageOf(const GenerationRequest& request) {
    if (request.Storage.kind == StorageKind::Folder) {
        CheckFolderTable(request.MainTableName);
        if (request.FormKind == fkMasterDetail)
            CheckFolderTable(request.DetailTableName);
        if (FormHasLookupDataset(request)) // a lookup table no control reads is never opened
            CheckFolderTable(request.LookupTableName);
        CheckFolderFieldNames(request);
    }
    for (const LazarusStorageTraits& row : StorageTable)
        if (row.kind == request.Storage.kind)
            return row;
    throw GeneratorError("The Lazarus target needs to know where the tables of " +
                         Win1251ToUtf8(request.AliasName) + " are: no folder or alias was resolved");
}

std::string_view LazarusUnitOfClass(std::string_view lclClass) {
    for (const ClassUnitRow& row : FormClassUnits)
        if (row.className == lclClass)
            return row.unit;
    for (const ControlRow& row : ControlTable)
        if (row.lclClass == lclClass)
            return row.unit;
    for (const LazarusStorageTraits& row : StorageTable) {
        if (row.datasetClass == lclClass)
            return row.datasetUnit;
        if (!row.connectionClass.empty() && row.connectionClass == lclClass)
            return row.connectionUnit;
    }
    return {};
}

bool AsksForLogin(const GenerationRequest& request, const LazarusStorageTraits& storage) {
    return storage.serverLogin && !(storage.kind == StorageKind::Firebird && request.Storage.host.empty());
}

LazarusControl LazarusControlOf(std::string_view fieldGridClass) {
    const std::string upper = UpperCase1251(fieldGridClass);
    for (const ControlRow& row : ControlTable)
        if (row.fieldGridClass == upper)
            return {std::string(row.lclClass), row.unit, row.tabOrder, row.lookup};
    return {std::string(fieldGridClass), {}, true, false};
}

} // namespace velkar
