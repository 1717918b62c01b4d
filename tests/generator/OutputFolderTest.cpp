// What a run may write where: links at output names, the output folder's
// lock, names too long for a binary form file. Each refusal comes before the
// first file is written.
#include <gtest/gtest.h>

#include <unistd.h>

#include "GenerateForm.h"
#include "GeneratorTestSupport.h"
#include "OutputFolderLock.h"
#include "TestSupport.h"

namespace velkar {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Row;
using test::WriteBytes;

class OutputFolderTest : public ::testing::Test {
protected:
    test::TempDir dir; // holds the output folder "out" and what lies beside it
    fs::path out = dir / "out";
    test::ScriptedPrompter prompter;
    GenerationRequest request;

    void SetUp() override {
        fs::create_directory(out);
        request.MainTableName = "ORDERS.DB";
        request.FormName = "frmORDERS";
        request.DatasourceName = "dsORDERS";
        request.FieldRows = {Row("ID", "0"), Row("NAME", "30")};
        request.UseDataModule = true;
        request.ModuleName = "DM";
    }
    std::string Run() {
        return test::GeneratorErrorOf([&] { GenerateForm(request, out, prompter); });
    }
};

// Links at output names follow the description file's rule, written through,
// but only while they stay in the output folder.
TEST_F(OutputFolderTest, ALinkThatLeadsOutsideTheFolderIsRefused) {
    const struct {
        const char* name;
        const char* linkTo;
    } cases[] = {
        {"uDM.PAS", "../victim"},        // its end does not exist yet
        {"uORDERS.TXT", "../victim"},    // the form's own file
        {"uDM.DFM", "sub/../../victim"}, // out of the folder by a detour
    };
    for (const auto& c : cases) {
        fs::create_directory(out / "sub");
        fs::create_symlink(c.linkTo, out / c.name);
        EXPECT_EQ(Run(), "Output file " + (out / c.name).string() + " is a link to " +
                             (out / c.linkTo).string() + ", outside the output folder " + out.string() +
                             ": nothing was written");
        EXPECT_FALSE(fs::exists(dir / "victim"));
        EXPECT_EQ(test::FilesIn(out), (std::vector<std::string>{"sub", c.name}));
        fs::remove_all(out);
        fs::create_directory(out);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(OutputFolderTest, ALoopOfLinksIsRefusedByName) {
    fs::create_symlink("uDM.TXT", out / "uDM.PAS");
    fs::create_symlink("uDM.PAS", out / "uDM.TXT");
    EXPECT_EQ(Run(), "Cannot read the data module " + (out / "uDM.PAS").string() +
                         ": Too many levels of symbolic links");
    request.UseDataModule = false;
    fs::create_symlink("uORDERS.PAS", out / "uORDERS.PAS");
    EXPECT_EQ(Run(), "Output file " + (out / "uORDERS.PAS").string() +
                         " is a link that never ends (a loop of links): nothing was written");
    EXPECT_TRUE(prompter.shown.empty());
}

// A link that stays inside is written through: the link stays, its end gets
// the new text, and the missing module behind a link is written there.
TEST_F(OutputFolderTest, ALinkInsideTheFolderIsWrittenThrough) {
    fs::create_directory(out / "kept");
    fs::create_symlink("kept/uDM.PAS", out / "uDM.PAS");
    GenerationResult result = GenerateForm(request, out, prompter);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.module.state, DataModuleState::Written);
    EXPECT_TRUE(fs::is_symlink(out / "uDM.PAS"));
    EXPECT_EQ(ReadBytes(out / "kept" / "uDM.PAS").substr(0, 10), "unit uDM;\r");
}

// A long table name makes a long form name: the binary form file cannot hold
// its class name, which is said before the unit is written.
TEST_F(OutputFolderTest, AClassNameTooLongForABinaryFormIsRefusedBeforeAnythingIsWritten) {
    const std::string long236(236, 'T');
    request.FormName = "frm" + long236; // T + 239 characters
    EXPECT_EQ(Run(), "Form Name: 'frm" + long236 + "' is too long: the class name Tfrm" + long236 +
                         " has more than the 239 characters a binary form file holds");
    request.FormName = "frm" + long236.substr(1); // just fits
    const std::string long239(239, 'D');
    request.ModuleName = long239;
    EXPECT_EQ(Run(), "Module Name: '" + long239 + "' is too long: the class name T" + long239 +
                         " has more than the 239 characters a binary form file holds");
    EXPECT_TRUE(test::FilesIn(out).empty());
    request.ModuleName = "DM";
    EXPECT_EQ(Run(), "");
}

// While another run holds the folder, a run waits and then says who holds it,
// writing nothing; the lock file goes with the run that made it.
TEST_F(OutputFolderTest, ARunWaitsForTheOneWritingIntoTheFolder) {
    const auto limit = OutputFolderLock::WaitLimit();
    OutputFolderLock::SetWaitLimit(std::chrono::milliseconds(50));
    {
        const OutputFolderLock other(out);
        EXPECT_EQ(Run(), "Unable to write to the output folder " + out.string() +
                             ": another run is writing into it: generator_tests (process " +
                             std::to_string(::getpid()) + "); try again when it has finished");
        EXPECT_EQ(test::FilesIn(out), std::vector<std::string>{"velkar-output.lock"});
    }
    OutputFolderLock::SetWaitLimit(limit);
    EXPECT_EQ(Run(), "");
    EXPECT_FALSE(fs::exists(OutputFolderLock::LockFileOf(out)));
}

// A lock file that is a hard link would have its other name overwritten with
// the run's process number.
TEST_F(OutputFolderTest, ALockFileThatIsAHardLinkIsRefused) {
    WriteBytes(dir / "precious", "keep");
    fs::create_hard_link(dir / "precious", OutputFolderLock::LockFileOf(out));
    EXPECT_EQ(Run(),
              "Unable to write to the output folder " + out.string() + ": the lock file " +
                  OutputFolderLock::LockFileOf(out).string() +
                  " is not one Velkar made (it is a link to another file or not a regular file); move it "
                  "away and try again");
    EXPECT_EQ(ReadBytes(dir / "precious"), "keep");
}

} // namespace
} // namespace velkar
