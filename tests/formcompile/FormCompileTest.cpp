#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "ControlKind.h"
#include "DatasetKinds.h"
#include "DescriptionList.h"
#include "EngineSession.h"
#include "FieldListLoader.h"
#include "GenerateForm.h"
#include "GeneratorError.h"
#include "IniFile.h"
#include "LinkFields.h"
#include "TestSupport.h"
#include "platform/Win1251.h"
#include "usecases/DescribeTables.h"
#include "usecases/TableLists.h"

namespace velkar {
namespace {

namespace fs = std::filesystem;

// A table of the fixture description file with the detail and lookup tables
// its forms use.
struct DescribedTable {
    const char* table; // UTF-8
    const char* detail;
    const char* lookup;
    const char* link; // DETAIL=MASTER; empty: the proposed one
};

constexpr std::array<DescribedTable, 3> Tables = {{
    // Every control class; the detail linked by the master's key; a lookup table.
    {"ORDERS.DB", "ITEMS.DB", "PARTS.DB", ""},
    // Cyrillic, clashing names, a link given by hand, the table its own lookup table.
    {"Клиенты", "ORDERS.DB", "Клиенты", "ORDERNO=Код"},
    // No fields: no lookup control, and no link for a master/detail form, which is refused.
    {"EMPTY.DB", "ITEMS.DB", "", ""},
}};

constexpr std::array<char, 5> DatasetCodes = {'t', 'q', 'f', 'x', 'd'};
constexpr std::array<char, 3> FormCodes = {'s', 'm', 'e'};
constexpr std::array<char, 3> LayoutCodes = {'h', 'v', 'g'};

// One generated form: its unit and form class names, where its form file is,
// and the same of the data module it uses (empty names without one).
struct GeneratedForm {
    std::string unit;
    std::string formClass;
    fs::path binaryForm;
    std::string moduleUnit;
    std::string moduleClass;
    fs::path moduleBinaryForm;
};

// A word for the shell, whatever the path holds.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string RunAndCapture(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    status = pclose(pipe);
    return output;
}

// An empty resource file: the stand-in for each unit's "{$R *.DFM}", so that
// Free Pascal links; the test reads the real form file itself.
const std::string EmptyResource("\0\0\0\0\x20\0\0\0\xff\xff\0\0\xff\xff\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                32);

class FormCompileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path description = fs::path(VELKAR_DATA_DIR) / "forms.ini";

    void SetUp() override {
        if (std::string(VELKAR_FPC).empty())
            GTEST_SKIP() << "Free Pascal (fpc) is not installed";
        fs::create_directories(dir / "src");
        fs::create_directories(dir / "units");
    }

    // The request the wizard makes for one table and one combination of
    // choices; the table name carries the combination, so every form gets a
    // unit and class of its own.
    GenerationRequest RequestFor(const DescribedTable& t, const std::string& code, DatasetKind dataset,
                                 FormKind form, FieldLayout layout, bool module) {
        GenerationRequest r;
        std::string table = Utf8ToWin1251(t.table);
        LoadedFieldList loaded = LoadFieldList(description, table, form == fkRecordEdit);
        r.FieldRows = loaded.rows;
        r.AliasName = loaded.databaseName;
        r.KeyFields = RowKeyFieldsOf(IniFile(description), table);
        r.DatasetKind = dataset;
        r.FormKind = form;
        r.FieldLayout = layout;
        r.UseDataModule = module;
        r.MainTableName =
            StripExtension(table) + "_" + code + (table.find('.') != std::string::npos ? ".DB" : "");
        std::string ident = MakeIdentifier(StripExtension(r.MainTableName));
        r.FormName = "frm" + ident;
        r.DatasourceName = "ds" + ident;
        r.ModuleName = "dm" + ident; // a module of its own, written with the form
        if (form == fkMasterDetail) {
            r.DetailTableName = Utf8ToWin1251(t.detail);
            r.LinkFields = *t.link ? ParseLinkFields(Utf8ToWin1251(t.link))
                                   : ProposeLinkFields(description, table, r.DetailTableName);
        }
        r.LookupTableName = Utf8ToWin1251(t.lookup);
        if (!r.LookupTableName.empty()) {
            LookupFields lookup = LookupFieldsOf(description, r.LookupTableName);
            r.LookupKeyField = lookup.key;
            r.LookupDisplayField = lookup.display;
        }
        return r;
    }

    // The unit beside the empty resource that stands for its form file.
    void PlaceUnit(const fs::path& unitFile, const std::string& unit) {
        fs::copy_file(unitFile, dir / "src" / (unit + ".pas"), fs::copy_options::overwrite_existing);
        test::WriteBytes(dir / "src" / (unit + ".DFM"), EmptyResource);
    }

    // A master/detail form without a link (EMPTY.DB has no key to propose
    // one by) is refused: true, after checking that it is.
    bool RefusedForWantOfALink(const GenerationRequest& r) {
        if (r.FormKind != fkMasterDetail || !r.LinkFields.empty())
            return false;
        test::ScriptedPrompter prompter;
        EXPECT_THROW(GenerateForm(r, dir / "out", prompter), GeneratorError) << r.MainTableName;
        return true;
    }

    // Generates the form (and the data module it writes) and places the units.
    GeneratedForm Generate(const GenerationRequest& r,
                           DataModuleState moduleState = DataModuleState::Written) {
        test::ScriptedPrompter prompter;
        GenerationResult result = GenerateForm(r, dir / "out", prompter);
        EXPECT_TRUE(result.complete) << result.files.unit;
        std::string unit = DeriveNames(r).UnitName;
        PlaceUnit(result.files.unit, unit);
        GeneratedForm form{unit, "T" + r.FormName, result.files.binaryForm, "", "", ""};
        EXPECT_EQ(result.module.state, r.UseDataModule ? moduleState : DataModuleState::None) << unit;
        if (r.UseDataModule) {
            form.moduleUnit = "u" + r.ModuleName;
            form.moduleClass = "T" + r.ModuleName;
            form.moduleBinaryForm = result.module.files.binaryForm;
            if (result.module.state == DataModuleState::Written)
                PlaceUnit(result.module.files.unit, form.moduleUnit);
        }
        return form;
    }

    std::vector<GeneratedForm> GenerateAll() {
        fs::create_directories(dir / "out");
        std::vector<GeneratedForm> forms;
        for (const DescribedTable& t : Tables)
            for (std::size_t d = 0; d < DatasetCodes.size(); ++d)
                for (std::size_t f = 0; f < FormCodes.size(); ++f)
                    for (std::size_t l = 0; l < LayoutCodes.size(); ++l)
                        for (bool module : {false, true}) {
                            std::string code{DatasetCodes[d], FormCodes[f], LayoutCodes[l],
                                             module ? '1' : '0'};
                            GenerationRequest r =
                                RequestFor(t, code, DatasetKind(d), FormKind(f), FieldLayout(l), module);
                            if (RefusedForWantOfALink(r) || RefusedForWantOfAKey(r))
                                continue;
                            forms.push_back(Generate(r));
                        }
        return forms;
    }

    // A form whose statements would need a key its table has not (EMPTY.DB's
    // with update statements) is refused, and nothing is written; true then.
    bool RefusedForWantOfAKey(const GenerationRequest& r) {
        const bool statements = r.Target == OutputTarget::Lazarus
                                    ? r.Storage.kind != StorageKind::Folder
                                    : !TraitsOf(r.DatasetKind).modifyProperty.empty();
        if (!statements || !r.KeyFields.empty())
            return false;
        test::ScriptedPrompter prompter;
        std::string refusal;
        try {
            GenerateForm(r, dir / "out", prompter);
        } catch (const GeneratorError& e) {
            refusal = e.what();
        }
        EXPECT_EQ(refusal,
                  r.MainTableName +
                      " has no primary or unique index in its description: the form's update, delete "
                      "and refresh statements would have no key to find one row by. Add the table's "
                      "key to its description (an index marked ixPrimary or ixUnique)" +
                      (r.Target == OutputTarget::Delphi
                           ? ", or choose a dataset kind that writes no statements (Table, Query or "
                             "IBX Query)"
                           : ""));
        EXPECT_FALSE(fs::exists(dir / "out" / (DeriveNames(r).UnitName + ".PAS"))) << DeriveNames(r).UnitName;
        EXPECT_FALSE(fs::exists(dir / "out" / (DeriveNames(r).UnitName + ".pas"))) << DeriveNames(r).UnitName;
        return true;
    }

    // A program that uses every unit and loads every form file into its class.
    // Each data module is loaded once, before the forms that use it.
    fs::path WriteProgram(const std::vector<GeneratedForm>& forms) {
        std::ostringstream p;
        std::set<std::string> modules;
        p << "program formload;\n{$mode delphi}\nuses SysUtils, Classes, Variants, Forms, FormLoader";
        for (const GeneratedForm& f : forms) {
            p << ",\n  " << f.unit;
            if (!f.moduleUnit.empty() && modules.insert(f.moduleUnit).second)
                p << ",\n  " << f.moduleUnit;
        }
        p << ";\nvar\n  Module: TComponent;\nbegin\n";
        modules.clear();
        for (const GeneratedForm& f : forms) {
            if (!f.moduleUnit.empty() && modules.insert(f.moduleUnit).second)
                p << "  Module := LoadModule(" << f.moduleUnit << "." << f.moduleClass << ", '"
                  << f.moduleBinaryForm.string() << "');\n";
            p << "  Load(" << f.unit << "." << f.formClass << ", '" << f.binaryForm.string() << "', "
              << (f.moduleUnit.empty() ? "nil" : "Module") << ");\n";
        }
        p << "  Finish;\nend.\n";
        fs::path program = dir / "src" / "formload.pas";
        test::WriteBytes(program, p.str());
        return program;
    }

    std::string Compile(const fs::path& program, int& status) {
        fs::path stubs = VELKAR_FPC_STUBS;
        std::string command = Quoted(VELKAR_FPC) + " -Mdelphi -v0 " + Quoted("-Fu" + stubs.string()) + " " +
                              Quoted("-Fu" + stubs.parent_path().string()) + " " +
                              Quoted("-Fu" + (dir / "src").string()) + " " +
                              Quoted("-FU" + (dir / "units").string()) + " " +
                              Quoted("-o" + (dir / "formload").string()) + " " + Quoted(program.string());
        return RunAndCapture(command, status);
    }

    // Compiles a program that uses every form's unit and loads every form
    // file into its class: each must load with every name bound.
    void ExpectCompiledAndLoaded(const std::vector<GeneratedForm>& forms) {
        int status = 0;
        std::string compiler = Compile(WriteProgram(forms), status);
        ASSERT_EQ(status, 0) << compiler.substr(0, 6000);

        std::string output = RunAndCapture(Quoted((dir / "formload").string()), status);
        std::istringstream lines(output);
        std::string line;
        std::string failures;
        std::size_t loaded = 0;
        while (std::getline(lines, line)) {
            if (line.rfind("OK ", 0) == 0)
                ++loaded;
            else
                failures += line + "\n";
        }
        EXPECT_EQ(failures, "");
        std::set<fs::path> modules;
        for (const GeneratedForm& f : forms)
            if (!f.moduleUnit.empty())
                modules.insert(f.moduleBinaryForm);
        EXPECT_EQ(loaded, forms.size() + modules.size());
        EXPECT_EQ(status, 0);
    }
};

// Every dataset kind, form kind, layout and data module choice over tables
// with every control class, Cyrillic and clashing names, and no fields: each
// unit compiles with the data module written for it, and each form file
// loads into its class with every name bound and every reference resolved,
// the data module's among its components.
TEST_F(FormCompileTest, EveryCombinationCompilesAndLoads) {
    ExpectCompiledAndLoaded(GenerateAll());
}

// A module written for one form is the user's for the next: a master/detail
// form of ORDERS writes it, a form of its detail ITEMS finds there what it
// needs and uses it unchanged, and both load with it.
TEST_F(FormCompileTest, TwoFormsShareOneExistingModule) {
    fs::create_directories(dir / "out");
    GenerationRequest master = RequestFor(Tables[0], "x", dkQuery, fkMasterDetail, flVertical, true);
    master.MainTableName = "ORDERS.DB";
    master.FormName = "frmOrders";
    master.DatasourceName = "dsORDERS";
    master.ModuleName = "Shared";
    GenerationRequest detail = master;
    detail.FormKind = fkRecordEdit;
    detail.MainTableName = "ITEMS.DB";
    detail.FieldRows = LoadFieldList(description, "ITEMS.DB", true).rows;
    detail.LookupTableName.clear();
    detail.FormName = "frmItems";
    detail.DatasourceName = "dsITEMS"; // the detail's data source in the module
    detail.DatasetKind = dkTable;      // tblITEMS: the detail dataset is a table of every kind
    std::vector<GeneratedForm> forms = {Generate(master)};
    const std::string module = test::ReadBytes(dir / "out" / "uShared.PAS");
    forms.push_back(Generate(detail, DataModuleState::Used));
    EXPECT_EQ(test::ReadBytes(dir / "out" / "uShared.PAS"), module);
    ExpectCompiledAndLoaded(forms);
}

// The forms of tables as users have them: every table of the real table
// files written by other software is described, and a data-entry and a
// record-editing form of each compile and load (their field names and types are whatever those
// programs wrote).
TEST_F(FormCompileTest, FormsOfRealTablesCompileAndLoad) {
    const fs::path samples = VELKAR_LEGACY_SAMPLES;
    if (!fs::is_directory(samples))
        GTEST_SKIP() << "no legacy samples at " << samples;
    std::set<fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(samples)) {
        std::string ext = entry.path().extension().string();
        for (char& c : ext)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (ext == ".DB" || ext == ".DBF")
            folders.insert(entry.path().parent_path());
    }
    EngineSession session(dir / "aliases.ini");
    test::ScriptedPrompter prompter; // a name described already is left alone
    description = dir / "real.ini";
    for (const fs::path& folder : folders) {
        AddAllResult result = AddAllTableDescriptions(session, description, folder.string(),
                                                      ListTableNames(session, folder.string()), prompter);
        EXPECT_EQ(AddAllProblemLines(result), std::vector<std::string>{}) << folder;
    }
    fs::create_directories(dir / "out");
    std::vector<GeneratedForm> forms;
    for (const std::string& table : LoadDescriptionList(description)) {
        if (table.empty())
            continue;
        // A data-entry form on a table, and a record-editing form on a query.
        for (FormKind kind : {fkSimple, fkRecordEdit}) {
            GenerationRequest r;
            LoadedFieldList loaded = LoadFieldList(description, table, kind == fkRecordEdit);
            r.FieldRows = loaded.rows;
            r.AliasName = loaded.databaseName;
            r.FormKind = kind;
            r.DatasetKind = kind == fkRecordEdit ? dkQuery : dkTable;
            r.FieldLayout = kind == fkRecordEdit ? flVertical : flHorizontal;
            r.MainTableName = StripExtension(table) + (kind == fkRecordEdit ? "_E" : "") +
                              table.substr(StripExtension(table).size());
            std::string ident = MakeIdentifier(StripExtension(r.MainTableName));
            r.FormName = "frm" + ident;
            r.DatasourceName = "ds" + ident;
            forms.push_back(Generate(r));
        }
    }
    EXPECT_GE(forms.size(), 100u);
    ExpectCompiledAndLoaded(forms);
}

// Where the Lazarus target's forms connect: a dBASE folder, an SQLite file,
// the Firebird engine in the process and on a server, a PostgreSQL server
// (its tables in a schema of their own).
struct LazarusPlace {
    char code;
    StoragePlace place;
};
const std::array<LazarusPlace, 5> LazarusPlaces = {{
    {'d', {StorageKind::Folder, "/data/tables", "", -1, "", ""}},
    {'s', {StorageKind::Sqlite, "/data/sales.sqlite", "", -1, "", ""}},
    {'f', {StorageKind::Firebird, "/data/sales.fdb", "", -1, "SYSDBA", ""}},
    {'r', {StorageKind::Firebird, "/srv/sales.fdb", "db.example", 3050, "clerk", ""}},
    {'p', {StorageKind::Postgres, "sales", "db.example", 5433, "clerk", "Sales"}},
}};

const std::filesystem::path LazarusRoot = "/usr/lib/lazarus/2.2.6";

// A folder's tables must be dBASE files for the LCL: the fixture's Paradox
// names get the .DBF extension there.
std::string OnStorage(const std::string& table, StorageKind kind) {
    if (table.empty())
        return table;
    return kind == StorageKind::Folder ? StripExtension(table) + ".DBF" : StripExtension(table);
}

// Whether a form names a field with letters outside ASCII, which the LCL's
// dBASE dataset cannot find (it reads names in the table's code page).
bool NamesAFieldOutsideAscii(const GenerationRequest& r) {
    for (const FieldRow& row : r.FieldRows)
        if (row.Included())
            for (unsigned char c : row[colName])
                if (c >= 0x80)
                    return true;
    return false;
}

// The Lazarus target over every storage, form kind and layout and the
// fixture's tables (every control class, Cyrillic and clashing names, no
// fields): every unit compiles with fpc against the LCL itself, and every
// form file loads into its class with every name bound and every reference
// resolved.
TEST_F(FormCompileTest, EveryLazarusCombinationCompilesWithTheLclAndLoads) {
    if (!fs::is_directory(LazarusRoot / "lcl" / "units"))
        GTEST_SKIP() << "the LCL units are not installed at " << LazarusRoot;
    int status = 0;
    RunAndCapture("command -v xvfb-run", status);
    if (status != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    fs::create_directories(dir / "out");
    std::ostringstream program;
    program << "program lazload;\n{$mode delphi}{$H+}\nuses Interfaces, Forms, FormLoader";
    std::ostringstream loads;
    std::size_t forms = 0;
    for (const DescribedTable& t : Tables)
        for (const LazarusPlace& place : LazarusPlaces)
            for (std::size_t f = 0; f < FormCodes.size(); ++f)
                for (std::size_t l = 0; l < LayoutCodes.size(); ++l) {
                    std::string code{'z', place.code, FormCodes[f], LayoutCodes[l]};
                    GenerationRequest r = RequestFor(t, code, DatasetKind(forms % DatasetCodes.size()),
                                                     FormKind(f), FieldLayout(l), false);
                    r.Target = OutputTarget::Lazarus;
                    r.Storage = place.place;
                    r.MainTableName = OnStorage(r.MainTableName, place.place.kind);
                    r.DetailTableName = OnStorage(r.DetailTableName, place.place.kind);
                    r.LookupTableName = OnStorage(r.LookupTableName, place.place.kind);
                    if (RefusedForWantOfALink(r))
                        continue;
                    test::ScriptedPrompter prompter;
                    if (RefusedForWantOfAKey(r))
                        continue;
                    if (place.place.kind == StorageKind::Folder && NamesAFieldOutsideAscii(r)) {
                        EXPECT_THROW(GenerateForm(r, dir / "out", prompter), GeneratorError) << code;
                        continue;
                    }
                    GenerationResult result = GenerateForm(r, dir / "out", prompter);
                    ASSERT_TRUE(result.complete) << code;
                    const std::string unit = DeriveNames(r).UnitName;
                    program << ",\n  " << unit;
                    loads << "  LoadText(" << unit << ".T" << r.FormName << ", '"
                          << result.files.formText.string() << "');\n";
                    ++forms;
                }
    program << ";\nbegin\n  Application.Initialize;\n" << loads.str() << "  Finish;\nend.\n";
    test::WriteBytes(dir / "src" / "lazload.pas", program.str());

    const fs::path lcl = LazarusRoot / "lcl" / "units" / "x86_64-linux";
    const std::string command =
        Quoted(VELKAR_FPC) + " -Mdelphi -B -v0 -dLCL -dLCLgtk2 " + Quoted("-Fu" + lcl.string()) + " " +
        Quoted("-Fu" + (lcl / "gtk2").string()) + " " +
        Quoted("-Fu" + (LazarusRoot / "components" / "lazutils" / "lib" / "x86_64-linux").string()) + " " +
        Quoted("-Fu" + fs::path(VELKAR_FPC_STUBS).parent_path().string()) + " " +
        Quoted("-Fu" + (dir / "out").string()) + " " + Quoted("-FU" + (dir / "units").string()) + " " +
        Quoted("-o" + (dir / "lazload").string()) + " " + Quoted((dir / "src" / "lazload.pas").string());
    std::string compiler = RunAndCapture(command, status);
    ASSERT_EQ(status, 0) << compiler.substr(0, 6000);

    std::string output = RunAndCapture(
        "xvfb-run -a " + Quoted((dir / "lazload").string()) + " --disableaccurateframe", status);
    std::istringstream lines(output);
    std::string line;
    std::string failures;
    std::size_t loaded = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("OK ", 0) == 0)
            ++loaded;
        else if (line.rfind("FAIL", 0) == 0)
            failures += line + "\n";
    }
    EXPECT_EQ(failures, "");
    EXPECT_EQ(loaded, forms);
    EXPECT_EQ(status, 0);
}

} // namespace
} // namespace velkar
