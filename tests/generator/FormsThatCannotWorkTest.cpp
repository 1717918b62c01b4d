// What a generated form needs to work at run time: lookup controls with a
// lookup table and its key, a master/detail link, fields the Lazarus
// target's datasets can map. Each is written, refused before anything is
// touched, or left out with a warning.
#include <gtest/gtest.h>

#include <map>

#include "GenerateForm.h"
#include "GeneratorTestSupport.h"
#include "TestSupport.h"

namespace velkar {
namespace {

using test::ReadBytes;
using test::Row;

namespace fs = std::filesystem;

const StoragePlace SqliteFile{StorageKind::Sqlite, "/data/sales.sqlite", "", -1, "", ""};
const StoragePlace PostgresServer{StorageKind::Postgres, "sales", "db.example", 5433, "clerk", ""};
const StoragePlace FirebirdFile{StorageKind::Firebird, "/data/sales.fdb", "", -1, "SYSDBA", ""};

class FormsThatCannotWorkTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    GenerationRequest request;

    void SetUp() override {
        request = GenerationRequest{};
        request.MainTableName = "ORDERS";
        request.FormName = "frmORDERS";
        request.DatasourceName = "dsORDERS";
        request.AliasName = "SALES";
        request.DatasetKind = dkQuery;
        request.FieldRows = {Row("ID", "0"), Row("PART", "0")};
    }

    void OnLazarus(const StoragePlace& place) {
        request.Target = OutputTarget::Lazarus;
        request.Storage = place;
    }

    GenerationResult Run() { return GenerateForm(request, dir.path(), prompter); }

    // The form's text: the .TXT of Delphi, the .lfm of Lazarus.
    std::string FormText() {
        return ReadBytes(request.Target == OutputTarget::Lazarus ? dir / "uorders.lfm" : dir / "uORDERS.TXT");
    }

    // The lines of the object named control in form text, up to its "end".
    static std::string ObjectLines(const std::string& text, const std::string& control) {
        std::size_t start = text.find("object " + control + ":");
        if (start == std::string::npos)
            return "";
        std::size_t end = text.find(" end", start);
        return text.substr(start, end - start);
    }

    // Every file of the output folder with its bytes.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        return files;
    }
};

// A lookup class picked from the Edit column's list keeps the row's old kind
// letter (a blank): the class alone makes it a lookup, named as the target's
// library names the lookup properties.
TEST_F(FormsThatCannotWorkTest, EveryLookupClassGetsItsListSourceKeyAndListField) {
    const struct {
        const char* edit;
        OutputTarget target;
        const char* control;
        std::vector<std::string> lines;
    } cases[] = {
        {"TRxDBLookupCombo",
         OutputTarget::Delphi,
         "edtPART: TRxDBLookupCombo",
         {"LookupField = 'PARTNO'", "LookupDisplay = 'NAME'", "LookupSource = dsPARTS"}},
        {"TDBLookupCombo",
         OutputTarget::Delphi,
         "edtPART: TDBLookupCombo",
         {"LookupField = 'PARTNO'", "LookupDisplay = 'NAME'", "LookupSource = dsPARTS"}},
        {"TDBLookupComboBox",
         OutputTarget::Delphi,
         "edtPART: TDBLookupComboBox",
         {"KeyField = 'PARTNO'", "ListField = 'NAME'", "ListSource = dsPARTS"}},
        {"tdblookupcombo",
         OutputTarget::Delphi,
         "edtPART: tdblookupcombo",
         {"LookupField = 'PARTNO'", "LookupDisplay = 'NAME'", "LookupSource = dsPARTS"}},
        {"TRxDBLookupCombo",
         OutputTarget::Lazarus,
         "edtPART: TDBLookupComboBox",
         {"ListSource = dsPARTS", "KeyField = 'PARTNO'", "ListField = 'NAME'"}},
        {"TDBLookupCombo",
         OutputTarget::Lazarus,
         "edtPART: TDBLookupComboBox",
         {"ListSource = dsPARTS", "KeyField = 'PARTNO'", "ListField = 'NAME'"}},
        {"TDBLookupComboBox",
         OutputTarget::Lazarus,
         "edtPART: TDBLookupComboBox",
         {"ListSource = dsPARTS", "KeyField = 'PARTNO'", "ListField = 'NAME'"}},
    };
    for (const auto& c : cases) {
        SetUp();
        prompter = test::ScriptedPrompter{};
        prompter.confirmAnswers = {true};
        request.FieldRows[1][colEdit] = c.edit;
        request.FieldRows[1][colLook] = " ";
        request.LookupTableName = "PARTS";
        request.LookupKeyField = "PARTNO";
        request.LookupDisplayField = "NAME";
        request.KeyFields = {"ID"}; // the Lazarus query's statements find a row by it
        if (c.target == OutputTarget::Lazarus)
            OnLazarus(SqliteFile);
        else
            request.Target = OutputTarget::Delphi;
        ASSERT_TRUE(Run().complete) << c.edit;
        const std::string control = c.control;
        const std::string lines = ObjectLines(FormText(), control.substr(0, control.find(':')));
        EXPECT_NE(lines.find("object " + control), std::string::npos) << lines;
        for (const std::string& line : c.lines)
            EXPECT_NE(lines.find(line), std::string::npos) << c.edit << " lacks " << line << "\n" << lines;
        // The lookup table is opened with the form.
        EXPECT_NE(FormText().find("object dsPARTS: TDataSource"), std::string::npos) << c.edit;
    }
}

TEST_F(FormsThatCannotWorkTest, TheDelphiLookupComboBoxIsDeclaredWithItsUnit) {
    request.FieldRows[1][colEdit] = "TDBLookupComboBox";
    request.LookupTableName = "PARTS";
    request.LookupKeyField = "PARTNO";
    request.LookupDisplayField = "NAME";
    ASSERT_TRUE(Run().complete);
    const std::string unit = ReadBytes(dir / "uORDERS.PAS");
    EXPECT_NE(unit.find("    edtPART: TDBLookupComboBox;"), std::string::npos) << unit;
    EXPECT_NE(unit.find("DBCtrls"), std::string::npos) << unit;
}

// A lookup control without a lookup table, a lookup table whose key is
// unknown and a master/detail form without a link: refused on both targets
// before the folder is touched, with no question and no closing message.
TEST_F(FormsThatCannotWorkTest, FormsThatCannotWorkAreRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* name;
        void (*change)(GenerationRequest&);
        const char* message;
    } cases[] = {
        {"LookupWithoutTable", [](GenerationRequest& r) { r.FieldRows[1][colEdit] = "TDBLookupCombo"; },
         "Field PART: its control TDBLookupCombo lists the rows of a lookup table, and no lookup table "
         "was chosen; choose one (Use Lookup Fields on the wizard's Tables page, --lookup TABLE on the "
         "command line) or give the field another control class"},
        {"LookupTableWithoutPrimaryIndex",
         [](GenerationRequest& r) {
             r.FieldRows[1][colEdit] = "TRxDBLookupCombo";
             r.FieldRows[1][colLook] = "L";
             r.LookupTableName = "NOTES";
             r.LookupDisplayField = "TEXT";
         },
         "The lookup table NOTES has no primary index in the description file, so its lookup controls "
         "would have no key field; give the key (Lookup key on the wizard's Tables page, --lookup-key "
         "FIELD on the command line), describe the table with its primary index or choose another "
         "lookup table"},
        {"MasterDetailWithoutLink",
         [](GenerationRequest& r) {
             r.FormKind = fkMasterDetail;
             r.DetailTableName = "ITEMS";
         },
         "The master/detail form of ORDERS and ITEMS has no link fields, and without them the detail "
         "shows every row under every master; give them as DETAIL=MASTER (the Link fields box on the "
         "wizard's Tables page, --link on the command line)"},
    };
    for (OutputTarget target : {OutputTarget::Delphi, OutputTarget::Lazarus})
        for (const auto& c : cases) {
            SetUp();
            prompter = test::ScriptedPrompter{};
            c.change(request);
            if (target == OutputTarget::Lazarus)
                OnLazarus(SqliteFile);
            test::WriteBytes(dir / "uORDERS.PAS", "old unit");
            test::WriteBytes(dir / "uorders.pas", "old unit");
            test::WriteBytes(dir / "stale.velkar-tmp.1.1", "a killed run's leftover");
            const auto before = Folder();
            EXPECT_EQ(test::GeneratorErrorOf([&] { Run(); }), c.message) << c.name;
            EXPECT_EQ(Folder(), before) << c.name;
            EXPECT_TRUE(prompter.shown.empty()) << c.name;
        }
}

// A lookup control in the grid layout is not placed (the grid shows the
// field), and one of an excluded row is not either: neither needs a table.
TEST_F(FormsThatCannotWorkTest, LookupClassesNotPlacedOnTheFormNeedNoLookupTable) {
    request.FieldRows[1][colEdit] = "TDBLookupCombo";
    request.FieldLayout = flGrid;
    EXPECT_TRUE(Run().complete);
    request.FieldLayout = flVertical;
    request.FieldRows[1][colCheck].clear();
    prompter.confirmAnswers = {true};
    EXPECT_TRUE(Run().complete);
}

// A column described without a field type (a PostgreSQL tsvector, a
// Firebird array) has no field in the LCL's datasets: a control on it finds
// no field and the form cannot open.
TEST_F(FormsThatCannotWorkTest, AnUnmappedFieldIsLeftOutOfTheLazarusFormWithAWarning) {
    OnLazarus(PostgresServer);
    request.FormKind = fkRecordEdit;
    request.KeyFields = {"ID"};
    request.FieldRows = {Row("ID", "0", "TEdit"), Row("FULLTEXT", "0", "TEdit"), Row("TITLE", "20", "TEdit")};
    request.FieldRows[1][colType] = "ftUnknown";
    ASSERT_TRUE(Run().complete);
    EXPECT_EQ(
        prompter.messages,
        (std::vector<std::string>{"Warning: the field FULLTEXT of ORDERS has the type ftUnknown, for which "
                                  "the LCL's datasets have no field: it is left out of the form's "
                                  "controls and statements",
                                  "OK!"}));
    const std::string form = FormText() + ReadBytes(dir / "uorders.pas");
    EXPECT_EQ(form.find("FULLTEXT"), std::string::npos) << form;
    EXPECT_NE(form.find("TITLE"), std::string::npos) << form;
}

TEST_F(FormsThatCannotWorkTest, AnUnmappedFieldTheFormCannotDoWithoutIsRefused) {
    const struct {
        const char* name;
        StoragePlace place;
        std::vector<std::string> keys;
        const char* unmapped;
        bool included;
        const char* message;
    } cases[] = {
        {"FirebirdArray",
         FirebirdFile,
         {"ID"},
         "CODES",
         false,
         "The Lazarus target cannot use ORDERS: the field CODES of ORDERS has the type ftUnknown, for which "
         "the LCL's datasets have no field, and TIBConnection fails to open a table holding one; generate "
         "the form on a view without the field"},
        {"PrimaryKey",
         PostgresServer,
         {"ID", "CODES"},
         "CODES",
         true,
         "The Lazarus target cannot use ORDERS: the field CODES of ORDERS has the type ftUnknown, for which "
         "the LCL's datasets have no field, and the form's statements find a row by it"},
        // Without a primary index the statements key on the first row's field.
        {"FirstRowWithoutPrimaryIndex",
         PostgresServer,
         {},
         "ID",
         true,
         "The Lazarus target cannot use ORDERS: the field ID of ORDERS has the type ftCursor, for which "
         "the LCL's datasets have no field, and the form's statements find a row by it"},
    };
    for (const auto& c : cases) {
        SetUp();
        prompter = test::ScriptedPrompter{};
        OnLazarus(c.place);
        request.KeyFields = c.keys;
        request.FieldRows = {Row("ID", "0"), Row("CODES", "0", "TDBEdit", "", "", c.included)};
        FieldRow& unmapped = request.FieldRows[c.unmapped == std::string("ID") ? 0 : 1];
        unmapped[colType] = c.unmapped == std::string("ID") ? "ftCursor" : "ftUnknown";
        EXPECT_EQ(test::GeneratorErrorOf([&] { Run(); }), c.message) << c.name;
        EXPECT_TRUE(Folder().empty()) << c.name;
        EXPECT_TRUE(prompter.shown.empty()) << c.name;
    }
}

} // namespace
} // namespace velkar
