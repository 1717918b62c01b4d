#include <gtest/gtest.h>

#include <unistd.h>

#include "DataModuleFiles.h"
#include "FormTextError.h"
#include "GenerateForm.h"
#include "GeneratorTestSupport.h"
#include "TestSupport.h"

namespace velkar {
namespace {

using test::ReadBytes;
using test::Row;
using test::WriteBytes;

class GenerateFormTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    GenerationRequest request;

    void SetUp() override {
        request.MainTableName = "ORDERS.DB";
        request.FormName = "frmORDERS";
        request.DatasourceName = "dsORDERS";
        request.AliasName = "SALESDB";
        request.FieldLayout = flGrid;
        request.FieldRows = {Row("ID", "0", "TDBEdit", "", "A"), Row("NAME", "30", "TDBEdit", "", "B"),
                             Row("NOTES", "0", "TDBMemo", "M", "C")};
    }

    GenerationResult Run() { return GenerateForm(request, dir.path(), prompter); }
    std::filesystem::path File(const std::string& name) const { return dir / name; }

    static std::string Golden(const std::string& file) {
        return ReadBytes(std::filesystem::path(VELKAR_DATA_DIR) / "table_simple_grid" / file);
    }

    void PlaceOldFiles() {
        for (const char* name : {"uORDERS.PAS", "uORDERS.TXT", "uORDERS.DFM"})
            WriteBytes(File(name), std::string("old ") + name);
    }
    void ExpectOldFiles() {
        for (const char* name : {"uORDERS.PAS", "uORDERS.TXT", "uORDERS.DFM"})
            EXPECT_EQ(ReadBytes(File(name)), std::string("old ") + name);
    }
    std::string OverwriteQuestion() const { return "Overwrite file <" + File("uORDERS.PAS").string() + ">?"; }
};

TEST_F(GenerateFormTest, WritesTheThreeFilesAndSaysOk) {
    GenerationResult result = Run();
    EXPECT_EQ(result.files.unit, File("uORDERS.PAS"));
    EXPECT_EQ(result.files.formText, File("uORDERS.TXT"));
    EXPECT_EQ(result.files.binaryForm, File("uORDERS.DFM"));
    EXPECT_FALSE(result.declined);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(ReadBytes(File("uORDERS.PAS")), Golden("uORDERS.PAS"));
    EXPECT_EQ(ReadBytes(File("uORDERS.TXT")), Golden("uORDERS.TXT"));
    EXPECT_GT(std::filesystem::file_size(File("uORDERS.DFM")), 0u);
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"OK!"});
}

TEST_F(GenerateFormTest, DecliningTheOverwriteChangesNoFile) {
    PlaceOldFiles();
    GenerationResult result = Run();
    EXPECT_TRUE(result.declined);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(prompter.questions, std::vector<std::string>{OverwriteQuestion()});
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Any Errors!"});
    ExpectOldFiles();
}

TEST_F(GenerateFormTest, YesRewritesAllThreeFiles) {
    PlaceOldFiles();
    prompter.confirmAnswers = {true};
    GenerationResult result = Run();
    EXPECT_FALSE(result.declined);
    EXPECT_EQ(ReadBytes(File("uORDERS.PAS")), Golden("uORDERS.PAS"));
    EXPECT_EQ(ReadBytes(File("uORDERS.TXT")), Golden("uORDERS.TXT"));
    EXPECT_NE(ReadBytes(File("uORDERS.DFM")), "old uORDERS.DFM");
    EXPECT_EQ(prompter.shown, (std::vector<std::string>{OverwriteQuestion(), "OK!"}));
}

// Without the unit, whose question covers the set, each form file there is
// the user's until they say otherwise.
TEST_F(GenerateFormTest, WithoutTheUnitEachFormFileThereIsAskedAbout) {
    WriteBytes(File("uORDERS.TXT"), "old uORDERS.TXT");
    WriteBytes(File("uORDERS.DFM"), "old uORDERS.DFM");
    const std::vector<std::string> both = {"Overwrite file <" + File("uORDERS.TXT").string() + ">?",
                                           "Overwrite file <" + File("uORDERS.DFM").string() + ">?"};
    prompter.confirmAnswers = {true, false};
    EXPECT_TRUE(Run().declined);
    EXPECT_EQ(prompter.questions, both);
    EXPECT_EQ(test::FilesIn(dir.path()), (std::vector<std::string>{"uORDERS.DFM", "uORDERS.TXT"}));
    EXPECT_EQ(ReadBytes(File("uORDERS.TXT")), "old uORDERS.TXT");

    prompter = test::ScriptedPrompter{};
    prompter.confirmAnswers = {true, true};
    EXPECT_TRUE(Run().complete);
    EXPECT_EQ(prompter.questions, both);
    EXPECT_EQ(ReadBytes(File("uORDERS.TXT")), Golden("uORDERS.TXT"));
}

TEST_F(GenerateFormTest, BadSizeEndsTheRunBeforeTheQuestionAndWritesNothing) {
    PlaceOldFiles();
    request.FieldRows[1][colSize] = "";
    std::string error = test::GeneratorErrorOf([&] { Run(); });
    EXPECT_EQ(error, "Field row 2 (NAME): Size '' is not a whole number");
    EXPECT_TRUE(prompter.shown.empty());
    ExpectOldFiles();
}

TEST_F(GenerateFormTest, MissingOutputFolderIsAnErrorWithoutClosingMessage) {
    auto folder = dir / "missing";
    std::string error = test::GeneratorErrorOf([&] { GenerateForm(request, folder, prompter); });
    EXPECT_EQ(error,
              "Unable to write to the output folder " + folder.string() + ": No such file or directory");
    EXPECT_TRUE(prompter.shown.empty());
}

// A name that cannot be written is found before the first file is: the set
// is never left half new.
TEST_F(GenerateFormTest, AnOutputThatCannotBeWrittenIsRefusedBeforeAnythingIsWritten) {
    for (const char* name : {"uORDERS.PAS", "uORDERS.TXT", "uORDERS.DFM"}) {
        test::TempDir folder;
        std::filesystem::create_directory(folder / name); // a folder cannot be replaced by a file
        prompter = test::ScriptedPrompter{};
        prompter.confirmAnswers = {true, true, true};
        EXPECT_EQ(test::GeneratorErrorOf([&] { GenerateForm(request, folder.path(), prompter); }),
                  "Cannot create file " + (folder / name).string() + ": Is a directory");
        EXPECT_EQ(test::FilesIn(folder.path()), std::vector<std::string>{name});
        EXPECT_TRUE(prompter.shown.empty()) << name;
    }
}

// A full disk or the file size limit while writing: the run ends with the
// cause, and every file is still the old one; no temporary file is left.
TEST_F(GenerateFormTest, FailedWriteLeavesEveryOldFileWhole) {
    for (const auto& failure : test::WriteFailures) {
        SCOPED_TRACE(failure.name);
        PlaceOldFiles();
        prompter.confirmAnswers = {true};
        std::string error;
        test::WhileWritesFail(failure, [&] { error = test::GeneratorErrorOf([&] { Run(); }); });
        EXPECT_EQ(error, "Cannot write file " + File("uORDERS.PAS").string() + ": " + failure.cause);
        ExpectOldFiles();
        EXPECT_EQ(test::FilesIn(dir.path()),
                  (std::vector<std::string>{"uORDERS.DFM", "uORDERS.PAS", "uORDERS.TXT"}));
    }
}

// Temporary files of a run that was killed go at the next run in that folder;
// those of running processes and files that only look alike stay.
TEST_F(GenerateFormTest, RemovesTheTemporaryFilesOfAKilledRun) {
    std::string ended = std::to_string(test::EndedProcessId());
    std::string running = std::to_string(getppid());
    WriteBytes(File("uORDERS.PAS.velkar-tmp." + ended + ".0"), "half");
    WriteBytes(File("uOTHER.DFM.velkar-tmp." + ended + ".3"), "half");
    WriteBytes(File("uORDERS.TXT.velkar-tmp." + running + ".0"), "in use");
    WriteBytes(File("notes.velkar-tmp.txt"), "mine");
    EXPECT_TRUE(Run().complete);
    EXPECT_EQ(test::FilesIn(dir.path()),
              (std::vector<std::string>{"notes.velkar-tmp.txt", "uORDERS.DFM", "uORDERS.PAS", "uORDERS.TXT",
                                        "uORDERS.TXT.velkar-tmp." + running + ".0"}));
}

TEST_F(GenerateFormTest, EmptyFieldListStillGivesThreeFiles) {
    request.FieldRows.clear();
    request.FieldLayout = flVertical;
    request.DatasetKind = dkFIBplus;
    request.KeyFields = {"ID"};
    EXPECT_TRUE(Run().complete);
    for (const char* name : {"uORDERS.PAS", "uORDERS.TXT", "uORDERS.DFM"})
        EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
}

TEST_F(GenerateFormTest, PunctuationTableNameGivesUnitU) {
    request.MainTableName = "$$$";
    GenerationResult result = Run();
    EXPECT_EQ(result.files.unit, File("u.PAS"));
    for (const char* name : {"u.PAS", "u.TXT", "u.DFM"})
        EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
}

// A name typed on the Finish page goes into the unit as an identifier and
// into the form as a component's name: one that cannot be either is refused
// before the old files are touched, rather than leaving a unit that does not
// compile.
TEST_F(GenerateFormTest, TypedNamesThatCannotBeIdentifiersOrClashAreRefusedBeforeAnythingIsWritten) {
    const struct {
        void (*change)(GenerationRequest&);
        const char* message;
    } cases[] = {
        {[](GenerationRequest& r) { r.DatasourceName = "ds ORDERS"; },
         "Datasource Name: 'ds ORDERS' is not an identifier (a letter or _, then letters, digits and _)"},
        {[](GenerationRequest& r) { r.FormName = "2frm"; },
         "Form Name: '2frm' is not an identifier (a letter or _, then letters, digits and _)"},
        {[](GenerationRequest& r) { r.FormName.clear(); }, "Form Name is Empty"},
        {[](GenerationRequest& r) {
             r.UseDataModule = true;
             r.ModuleName.clear();
         },
         "Module Name is Empty"},
        {[](GenerationRequest& r) {
             r.FieldLayout = flVertical;
             r.DatasourceName = "EDTid";
         },
         "Datasource Name: 'EDTid' is also the name of another component of the form"},
        {[](GenerationRequest& r) {
             r.FieldLayout = flVertical;
             r.FormName = "Label1";
         },
         "Form Name: 'Label1' is also the name of another component of the form"},
        // The form's code would reach the control, not the module (edtID.tblORDERS.Open).
        {[](GenerationRequest& r) {
             r.FieldLayout = flVertical;
             r.UseDataModule = true;
             r.ModuleName = "EDTid";
         },
         "Module Name: 'EDTid' is also the name of a component of the form"},
        {[](GenerationRequest& r) {
             r.UseDataModule = true;
             r.ModuleName = "Panel1";
         },
         "Module Name: 'Panel1' is also the name of a component of the form"},
        {[](GenerationRequest& r) {
             r.UseDataModule = true;
             r.FormName = "Module1";
         },
         "Module Name: 'Module1' is also the Form Name"},
        // uORDERS would be both the form's unit and the module's.
        {[](GenerationRequest& r) {
             r.UseDataModule = true;
             r.ModuleName = "orders";
         },
         "Module Name: 'orders' would give the data module the unit of the form"},
    };
    PlaceOldFiles();
    for (const auto& c : cases) {
        request = GenerationRequest{};
        SetUp();
        prompter = test::ScriptedPrompter{};
        c.change(request);
        EXPECT_EQ(test::GeneratorErrorOf([&] { Run(); }), c.message);
        ExpectOldFiles();
        EXPECT_TRUE(prompter.shown.empty()) << c.message;
        EXPECT_TRUE(prompter.questions.empty()) << c.message;
    }
}

TEST_F(GenerateFormTest, ControlClassThatIsNoIdentifierIsRefusedBeforeAnythingIsWritten) {
    for (const char* edit : {"", "Foo Bar", "1TEdit", "StdCtrls.TEdit", "TEdit;"}) {
        request.FieldLayout = flVertical;
        request.FieldRows[1][colEdit] = edit;
        EXPECT_EQ(test::GeneratorErrorOf([&] { Run(); }),
                  std::string("Field row 2 (NAME): control class '") + edit + "' is not an identifier");
        EXPECT_FALSE(std::filesystem::exists(File("uORDERS.PAS"))) << edit;
        EXPECT_TRUE(prompter.shown.empty()) << edit;
    }
}

// With a data module the form refers to components nobody else writes: the
// run writes the module beside the form when it is missing, and only reads
// one that is there, which stays the user's.
class DataModuleRunTest : public GenerateFormTest {
protected:
    void SetUp() override {
        GenerateFormTest::SetUp();
        request.UseDataModule = true;
        request.DatasetKind = dkQuery;
    }
    // A module unit as a user keeps it: comments, a method, fields two to a line.
    static std::string UserModule(const std::string& fields) {
        return "unit uModule1;\r\ninterface\r\nuses Classes, DB, DBTables;\r\ntype\r\n"
               "  TMyData = class(TDataModule) { qryORDERS: TQuery; in a comment }\r\n" +
               fields +
               "    procedure Open(const Sql: string; Params: TParams);\r\n"
               "  end;\r\nvar\r\n  Module1: TMyData;\r\nimplementation\r\nend.\r\n";
    }
};

TEST_F(DataModuleRunTest, AMissingModuleIsWrittenBesideTheForm) {
    GenerationResult result = Run();
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.module.state, DataModuleState::Written);
    EXPECT_EQ(result.module.files.unit, File("uModule1.PAS"));
    EXPECT_EQ(test::FilesIn(dir.path()),
              (std::vector<std::string>{"uModule1.DFM", "uModule1.PAS", "uModule1.TXT", "uORDERS.DFM",
                                        "uORDERS.PAS", "uORDERS.TXT"}));
    EXPECT_NE(
        ReadBytes(File("uModule1.PAS")).find("    qryORDERS: TQuery;\r\n    dsORDERS: TDataSource;\r\n"),
        std::string::npos);
    EXPECT_EQ(DataModuleReport(result.module), "");
}

TEST_F(DataModuleRunTest, AnExistingModuleIsNeverReplacedAndSaysWhatItLacks) {
    const struct {
        const char* fields;
        DataModuleState state;
        const char* report; // after the module's path
    } cases[] = {
        {"  public\r\n    qryORDERS, dsORDERS: TComponent;\r\n", DataModuleState::Used,
         " was there already and declares every component the form needs: it was used as it is"},
        {"    QRYorders: TQuery;\r\n    property dsORDERS: TDataSource read FSource;\r\n",
         DataModuleState::Lacking,
         " was there already and was left as it is; it lacks components the form expects from it: "
         "dsORDERS: TDataSource"},
        {"", DataModuleState::Lacking,
         " was there already and was left as it is; it lacks components the form expects from it: "
         "qryORDERS: TQuery, dsORDERS: TDataSource"},
    };
    for (const auto& c : cases) {
        const std::string module = UserModule(c.fields);
        WriteBytes(File("uModule1.PAS"), module);
        WriteBytes(File("uModule1.DFM"), "the module's form"); // made in Delphi: no .TXT
        for (const char* name : {"uORDERS.PAS", "uORDERS.TXT", "uORDERS.DFM"})
            std::filesystem::remove(File(name)); // no overwrite question
        GenerationResult result = Run();
        EXPECT_TRUE(result.complete) << c.fields;
        EXPECT_EQ(result.module.state, c.state) << c.fields;
        const std::string prefix =
            c.state == DataModuleState::Used ? "The data module " : "Warning: the data module ";
        EXPECT_EQ(DataModuleReport(result.module), prefix + File("uModule1.PAS").string() + c.report);
        EXPECT_EQ(ReadBytes(File("uModule1.PAS")), module);
        EXPECT_FALSE(std::filesystem::exists(File("uModule1.TXT")));
        EXPECT_EQ(prompter.shown.back(), "OK!");
    }
}

// A module's unit is written after its form files, so a unit there means a
// whole set; a unit without its binary form file (a run of an older version
// stopped half way, or a user's mistake) is named, not used nor completed.
TEST_F(DataModuleRunTest, AUnitWithoutItsBinaryFormIsRefusedNamingWhatIsMissing) {
    const struct {
        std::vector<const char*> there;
        std::vector<const char*> missing;
    } cases[] = {
        {{"uModule1.PAS"}, {"uModule1.TXT", "uModule1.DFM"}},
        {{"uModule1.PAS", "uModule1.TXT"}, {"uModule1.DFM"}},
    };
    for (const auto& c : cases) {
        test::TempDir folder;
        for (const char* name : c.there)
            WriteBytes(folder / name, UserModule("    qryORDERS: TQuery;\r\n    dsORDERS: TDataSource;\r\n"));
        std::string missing = (folder / c.missing[0]).string();
        if (c.missing.size() > 1)
            missing += " and " + (folder / c.missing[1]).string();
        EXPECT_EQ(
            test::GeneratorErrorOf([&] { GenerateForm(request, folder.path(), prompter); }),
            "The data module " + (folder / "uModule1.PAS").string() + " is there without " + missing +
                ", so it cannot be used (a run stopped while writing the module leaves it so): remove it "
                "to have the module written again, or put the missing files back");
        EXPECT_EQ(test::FilesIn(folder.path()).size(), c.there.size()) << missing;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

// A full disk while the module is written: its unit is not there afterwards,
// so the next run writes the module again instead of taking it as whole.
TEST_F(DataModuleRunTest, AModuleThatFailsHalfWayLeavesNoUnit) {
    for (const auto& failure : test::WriteFailures) {
        SCOPED_TRACE(failure.name);
        test::TempDir folder;
        std::string error;
        test::WhileWritesFail(failure, [&] {
            error = test::GeneratorErrorOf([&] { GenerateForm(request, folder.path(), prompter); });
        });
        EXPECT_EQ(error, "Cannot write file " + (folder / "uModule1.TXT").string() + ": " + failure.cause);
        EXPECT_TRUE(test::FilesIn(folder.path()).empty());
        EXPECT_EQ(GenerateForm(request, folder.path(), prompter).module.state, DataModuleState::Written);
    }
}

// The check of an existing unit reads it whole: one past any real module's
// size is refused at once instead of taking minutes and gigabytes.
TEST_F(DataModuleRunTest, AUnitPastTheSizeLimitIsRefusedUnread) {
    WriteBytes(File("uModule1.DFM"), "the module's form");
    WriteBytes(File("uModule1.PAS"), "unit uModule1;");
    std::filesystem::resize_file(File("uModule1.PAS"), MaxDataModuleUnitSize + 1);
    EXPECT_EQ(test::GeneratorErrorOf([&] { Run(); }),
              "The data module " + File("uModule1.PAS").string() +
                  " is larger than 4 MB, more than a data module's unit holds: it was not read");
    EXPECT_EQ(test::FilesIn(dir.path()), (std::vector<std::string>{"uModule1.DFM", "uModule1.PAS"}));
}

// The module's form files without its unit are someone's: each is asked
// about, and No leaves every file, the form's too, as it was.
TEST_F(DataModuleRunTest, TheModulesFilesThereWithoutItsUnitAreAskedAbout) {
    WriteBytes(File("uModule1.TXT"), "mine");
    WriteBytes(File("uModule1.DFM"), "mine");
    prompter.confirmAnswers = {true, false};
    GenerationResult result = Run();
    EXPECT_TRUE(result.declined);
    EXPECT_EQ(result.module.state, DataModuleState::None);
    EXPECT_EQ(prompter.shown, (std::vector<std::string>{
                                  "Overwrite file <" + File("uModule1.TXT").string() + ">?",
                                  "Overwrite file <" + File("uModule1.DFM").string() + ">?", "Any Errors!"}));
    EXPECT_EQ(test::FilesIn(dir.path()), (std::vector<std::string>{"uModule1.DFM", "uModule1.TXT"}));
    EXPECT_EQ(ReadBytes(File("uModule1.DFM")), "mine");
}

TEST_F(DataModuleRunTest, ModuleNamesThatClashInsideTheModuleAreRefusedBeforeAnythingIsWritten) {
    request.DatasourceName = "QRYorders";
    EXPECT_EQ(test::GeneratorErrorOf([&] { Run(); }),
              "Datasource Name: 'QRYorders' is also the name of another component of the data module");
    request.DatasourceName = "dsORDERS";
    request.ModuleName = "qryORDERS";
    EXPECT_EQ(test::GeneratorErrorOf([&] { Run(); }),
              "Module Name: 'qryORDERS' is also the name of another component of the data module");
    EXPECT_TRUE(test::FilesIn(dir.path()).empty());
}

} // namespace
} // namespace velkar
