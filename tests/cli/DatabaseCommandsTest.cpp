// velkar-cli tables, describe and create, on tables in a temporary folder.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "DbaseDriver.h"
#include "IniFile.h"
#include "NameTables.h"
#include "TestSupport.h"

using velkar::test::CrlfLines;
using velkar::test::ReadBytes;
using velkar::test::RunVelkarCli;
using velkar::test::TempDir;
using velkar::test::WriteBytes;

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder that serves both as the database and as the place of the
// description file, so nothing carries over from one test to the next. The members are initialised
// in the order they are declared, so dir has to stay first: folder and ini are computed from it.
class DatabaseCommands : public testing::Test {
protected:
    TempDir dir;
    std::string folder = dir.path().string();
    // This is only a path. No file exists there until a test writes one or describe creates it.
    std::string ini = (dir / "velkar.ini").string();

    // Makes the table through the driver and not through the create command, so the tests of
    // tables and describe do not depend on create. The table has a single field, which describe
    // later writes as "ID",ftInteger,0,false.
    void MakeTable(const std::string& name) {
        velkar::DbaseDriver(dir.path())
            .Create(name, {{velkar::FieldDescription{"ID", velkar::ftInteger, 0, 0, false}}, {}});
    }
};

// The empty database name is the working directory; the tests move there for a while.
class InFolder {
public:
    // The old folder is stored by the initialiser, which runs before the body changes the working
    // directory; the other way round it would be lost.
    explicit InFolder(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    // As a local of the test body this runs before the fixture's members are destroyed, so the
    // process has left the temporary folder by the time dir goes away. It also runs when an
    // assertion returns early.
    ~InFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

TEST_F(DatabaseCommands, TablesPrintsTheNamesInUtf8) {
    MakeTable("\xD2\xCE\xC2\xC0\xD0.DBF"); // ТОВАР in Windows-1251
    MakeTable("ABC.DBF");
    auto r = RunVelkarCli({"tables", folder});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "ABC.DBF\nТОВАР.DBF\n");
    // From here on the same folder is the working directory, so the call without a DATABASE must
    // print the same list.
    InFolder here(dir.path());
    EXPECT_EQ(RunVelkarCli({"tables"}).out, "ABC.DBF\nТОВАР.DBF\n");
}

TEST_F(DatabaseCommands, AnUnknownDatabaseFailsWithTheEnginesMessage) {
    auto r = RunVelkarCli({"tables", folder + "/nowhere"});
    EXPECT_EQ(r.code, 1);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test; the
    // rest of the message is left open.
    EXPECT_EQ(r.err.rfind("velkar-cli: Database " + folder + "/nowhere not found: it is no alias of ", 0), 0u)
        << r.err;
}

TEST_F(DatabaseCommands, DescribeWritesTheNamedTablesOrAll) {
    MakeTable("ONE.DBF");
    MakeTable("TWO.DBF");
    // The table is asked for as one.dbf, but its section must carry the name ONE.DBF, as the table
    // was created.
    auto r = RunVelkarCli({"--ini", ini, "describe", folder, "one.dbf"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(velkar::IniFile(ini).ReadString("ONE.DBF", "Field0"), "\"ID\",ftInteger,0,false");

    // ONE.DBF is described already and its question gets No, while TWO.DBF is new and is described
    // without a question. The exit code is 1 although one table was added, and the list below
    // shows both.
    r = RunVelkarCli({"--ini", ini, "describe", folder, "--all"});
    EXPECT_EQ(r.code, 1) << "a No is not a success, as with generate and create";
    EXPECT_EQ(r.err, "Table description exists. Overwrite ? ONE.DBF No (give --yes to answer Yes)\n"
                     "velkar-cli describe: existing descriptions left alone (give --yes to replace them): "
                     "1 table: ONE.DBF\n");
    EXPECT_EQ(RunVelkarCli({"--ini", ini, "list"}).out, "ONE.DBF\nTWO.DBF\n");
}

TEST_F(DatabaseCommands, DescribeReadsNamesOfTablesWithoutACodePageInTheOneGiven) {
    // A dBASE III header with one field named ДАТА in DOS code page 866 and no language driver mark.
    std::string header(32 + 32 + 1, '\0');
    // The 65 bytes are 32 of file header, 32 for one field descriptor and one terminator. Whatever
    // is not set below stays zero, the language driver byte among it.
    header[0] = 0x03;
    header[8] = char(header.size());
    // A record is 5 bytes long: one for the deletion mark and four for the field.
    header[10] = 5;
    header.replace(32, 4, "\x84\x80\x92\x80");
    header[32 + 11] = 'C';
    header[32 + 16] = 4;
    header.back() = 0x0D;
    WriteBytes(dir / "DOS.DBF", header);
    auto r = RunVelkarCli({"--ini", ini, "describe", folder, "DOS.DBF"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Without --codepage the name is read as 866 and stored in Windows-1251, so 84 80 92 80
    // becomes C4 C0 D2 C0.
    EXPECT_EQ(velkar::IniFile(ini).ReadString("DOS.DBF", "Field0"), "\"\xC4\xC0\xD2\xC0\",ftString,4,false");
    // The table was described by the call before, so --yes is needed to get past the overwrite
    // question and reach the name. In 437 the same four bytes are other letters, which
    // Windows-1251 lacks.
    r = RunVelkarCli({"--ini", ini, "describe", folder, "DOS.DBF", "--codepage", "437", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "Table description exists. Overwrite ? DOS.DBF Yes (--yes)\n"
              "velkar-cli describe: DOS.DBF: Table DOS.DBF, field äÇÆÇ: its name has no Windows-1251 form "
              "(code page 437, chosen for tables that declare none: the Code page box, velkar-cli describe "
              "--codepage or an alias's CodePage= chooses another)\n");
    // 0x84 can only continue a UTF-8 character and never start one, so the name cannot be decoded
    // and the message shows its bytes as escapes.
    r = RunVelkarCli({"--ini", ini, "describe", folder, "DOS.DBF", "--codepage", "UTF-8", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "Table description exists. Overwrite ? DOS.DBF Yes (--yes)\n"
              "velkar-cli describe: DOS.DBF: Table DOS.DBF, field \\x84\\x80\\x92\\x80: "
              "its name is not text of code page 65001, chosen for tables that declare none: the Code page "
              "box, velkar-cli describe --codepage or an alias's CodePage= chooses another\n")
        << "DOS bytes are no UTF-8";
}

TEST_F(DatabaseCommands, DescribeNamesTheTablesThatFailAndGoesOn) {
    MakeTable("ONE.DBF");
    // The missing table comes first on purpose of order: ONE.DBF is described only if the run goes
    // on after a failure, and the exit code still reports that failure.
    auto r = RunVelkarCli({"--ini", ini, "describe", folder, "GHOST.DBF", "ONE.DBF"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("velkar-cli describe: GHOST.DBF: Table GHOST.DBF: no such table in ", 0), 0u)
        << r.err;
    EXPECT_EQ(RunVelkarCli({"--ini", ini, "list"}).out, "ONE.DBF\n");
}

TEST_F(DatabaseCommands, CreateNeedsYesAndUsesTheWorkingDirectory) {
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=NEW.DBF", "", "[NEW.DBF]", "Type=ttDBase",
                               "Field0=\"CODE\",ftString,5,false"}));
    InFolder here(dir.path());
    auto r = RunVelkarCli({"--ini", ini, "create", "NEW.DBF"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Create Table NEW.DBF in current directory ? No (give --yes to answer Yes)\n");
    EXPECT_FALSE(fs::exists(dir / "NEW.DBF"));

    r = RunVelkarCli({"--ini", ini, "create", "NEW.DBF", "--directory", "--yes"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The expected folder is asked from the system and not taken from dir, since the two can be
    // spelled differently, for instance when the temporary path goes through a symbolic link.
    EXPECT_EQ(r.err,
              "Create Table NEW.DBF in current directory ? Yes (--yes)\nОК!\nTable NEW.DBF was created in " +
                  fs::current_path().string() + "\n");
    EXPECT_TRUE(fs::exists(dir / "NEW.DBF"));
}

// A table name that climbs out of the working directory touches nothing there.
TEST_F(DatabaseCommands, CreateRefusesATableNameThatLeavesTheFolder) {
    // The working directory lies one level below the fixture's folder, so ../ESCAPE.DB is a file
    // the test itself owns and can compare afterwards.
    fs::create_directory(dir / "work");
    WriteBytes(dir / "ESCAPE.DB", "someone else's table");
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=../ESCAPE.DB", "", "[../ESCAPE.DB]",
                               "Field0=\"ID\",ftInteger,0,false"}));
    InFolder here(dir / "work");
    // The question is answered Yes before the name is refused, so --yes does not get round the
    // check.
    auto r = RunVelkarCli({"--ini", ini, "create", "../ESCAPE.DB", "--directory", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Create Table ../ESCAPE.DB in current directory ? Yes (--yes)\n"
                     "velkar-cli: Table ../ESCAPE.DB: a table name cannot lead out of its database: it may "
                     "hold no path separator (/ or \\) and be neither \".\" nor \"..\"\n");
    EXPECT_EQ(ReadBytes(dir / "ESCAPE.DB"), "someone else's table");
    EXPECT_TRUE(fs::is_empty(dir / "work"));
}

TEST_F(DatabaseCommands, CreateRefusalsExitNonZeroWithTheMessage) {
    // The last value of Field0, true, marks the field as required, which is the one thing wrong
    // with this description.
    WriteBytes(ini,
               CrlfLines({"[Tables]", "Name1=BAD.DBF", "", "[BAD.DBF]", "Field0=\"ID\",ftInteger,0,true"}));
    InFolder here(dir.path());
    auto r = RunVelkarCli({"--ini", ini, "create", "BAD.DBF", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "Create Table BAD.DBF in current directory ? Yes (--yes)\n"
              "velkar-cli: Table BAD.DBF, field ID: dBASE tables cannot mark a field as required; mark it "
              "as not required\n");
}

// One malformed call: name becomes the test's suffix, and err is the beginning of the expected
// stderr, not all of it.
struct BadDbCall {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};
VELKAR_PRINT_CASE_AS_NAME(BadDbCall)

class DatabaseCommandBadCalls : public testing::TestWithParam<BadDbCall> {};

// Exit code 2 marks a wrong command line, apart from the 1 of a command that was understood but
// failed.
TEST_P(DatabaseCommandBadCalls, AreUsageErrors) {
    auto r = RunVelkarCli(GetParam().args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind(GetParam().err, 0), 0u) << r.err;
}

// GoogleTest takes each case's name for the test name, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, DatabaseCommandBadCalls,
    testing::Values(
        BadDbCall{"TablesTwoDatabases",
                  {"tables", "A", "B"},
                  "velkar-cli tables: tables takes at most one DATABASE"},
        BadDbCall{"DescribeNothing", {"describe"}, "velkar-cli describe: describe needs a DATABASE"},
        BadDbCall{"DescribeNoTables",
                  {"describe", "DEMO"},
                  "velkar-cli describe: describe needs TABLE names or --all"},
        BadDbCall{"DescribeBoth",
                  {"describe", "DEMO", "T", "--all"},
                  "velkar-cli describe: give either TABLE names or --all"},
        BadDbCall{"DescribeUnknownCodePage",
                  {"describe", "DEMO", "--all", "--codepage", "12345"},
                  "velkar-cli describe: --codepage 12345: not a code page Velkar can read"},
        BadDbCall{"CreateBothModes",
                  {"create", "T", "--alias", "DEMO", "--directory"},
                  "velkar-cli create: give either --alias ALIAS or --directory"},
        BadDbCall{"CreateNoName", {"create"}, "velkar-cli create: create needs exactly one NAME"}),
    [](const testing::TestParamInfo<BadDbCall>& info) { return info.param.name; });

} // namespace
