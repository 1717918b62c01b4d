// velkar-cli never reports a failure as success, and never prints a name
// that could split a line or drive the terminal.
#include <gtest/gtest.h>

#include <unistd.h>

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

class CliFailures : public testing::Test {
protected:
    TempDir dir;
    std::string ini = (dir / "velkar.ini").string();
    fs::path out = dir / "out";
    void SetUp() override {
        fs::create_directory(out);
        WriteBytes(ini, CrlfLines({"[Tables]", "Name1=T", "Name2=EMPTY", "", "[T]",
                                   "Field0=\"ID\",ftInteger,0,false", "", "[EMPTY]", "Type=ttDefault"}));
    }
    bool OutIsEmpty() const { return fs::is_empty(out); }
};

struct FailingCall {
    const char* name;
    std::vector<std::string> args; // INI and OUT stand for the fixture's paths
    int code;
    std::string err; // INI stands for the description file given
};

class CliFailingCalls : public CliFailures, public testing::WithParamInterface<FailingCall> {};

TEST_P(CliFailingCalls, SayWhyExitNonZeroAndWriteNothing) {
    auto substitute = [&](std::string text) {
        for (auto [mark, value] : {std::pair<std::string, std::string>{"INI", ini},
                                   {"OUT", out.string()},
                                   {"NOFILE", (dir / "none.ini").string()},
                                   {"FOLDER", out.string()}})
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
                text.replace(at, mark.size(), value);
        return text;
    };
    std::vector<std::string> args;
    for (const auto& a : GetParam().args)
        args.push_back(substitute(a));
    const std::string before = ReadBytes(ini);
    auto r = RunVelkarCli(args);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_EQ(r.err, substitute(GetParam().err));
    EXPECT_TRUE(OutIsEmpty()) << "nothing generated";
    EXPECT_EQ(ReadBytes(ini), before);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CliFailingCalls,
    testing::Values(
        FailingCall{"GenerateOfAnUndescribedTable",
                    {"--ini", "INI", "generate", "NOPE", "--out", "OUT", "--force"},
                    1,
                    "velkar-cli: Table NOPE is not described in INI\n"},
        FailingCall{
            "GenerateOfATableWithoutFields",
            {"--ini", "INI", "generate", "EMPTY", "--out", "OUT"},
            1,
            "velkar-cli: The description of EMPTY in INI has no fields: there is no form to generate\n"},
        FailingCall{"GenerateWithAMissingIni",
                    {"--ini", "NOFILE", "generate", "T", "--out", "OUT"},
                    1,
                    "velkar-cli: Cannot read the description file NOFILE: No such file or directory\n"},
        FailingCall{"GenerateWithAFolderAsIni",
                    {"--ini", "FOLDER", "generate", "T", "--out", "OUT"},
                    1,
                    "velkar-cli: Cannot read the description file FOLDER: it is a folder\n"},
        FailingCall{"FieldsOfAnUndescribedTable",
                    {"--ini", "INI", "fields", "NOPE"},
                    1,
                    "velkar-cli: Table NOPE is not described in INI\n"},
        FailingCall{"ListOfAMissingIni",
                    {"--ini", "NOFILE", "list"},
                    1,
                    "velkar-cli: Cannot read the description file NOFILE: No such file or directory\n"},
        FailingCall{"DescribeOfAnEmptyTableName",
                    {"--ini", "INI", "describe", "FOLDER", ""},
                    1,
                    "velkar-cli describe: Table Name is empty; nothing was described\n"},
        FailingCall{
            "AFormNameThatIsNoIdentifier",
            {"--ini", "INI", "generate", "T", "--form-name", "frm-T", "--out", "OUT"},
            2,
            "velkar-cli generate: --form-name 'frm-T' is not an identifier: a letter or _ followed by "
            "letters, digits and _\nusage: " +
                std::string(velkar::cli::AllCommands[2].usage) + "\n"},
        FailingCall{"AModuleNameThatIsNoIdentifier",
                    {"--ini", "INI", "generate", "T", "--module", "1Data", "--out", "OUT"},
                    2,
                    "velkar-cli generate: --module '1Data' is not an identifier: a letter or _ followed by "
                    "letters, digits and _\nusage: " +
                        std::string(velkar::cli::AllCommands[2].usage) + "\n"}),
    [](const testing::TestParamInfo<FailingCall>& info) { return info.param.name; });

TEST_F(CliFailures, GenerateWithForceKeepsARealFormWhenTheTableIsNotDescribed) {
    WriteBytes(out / "uNOPE.PAS", "unit uNOPE;");
    auto r = RunVelkarCli({"--ini", ini, "generate", "NOPE", "--out", out.string(), "--force"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "") << "no OK, no paths";
    EXPECT_EQ(ReadBytes(out / "uNOPE.PAS"), "unit uNOPE;");
}

TEST_F(CliFailures, ListOfAnUnreadableIniFails) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    fs::permissions(ini, fs::perms::none);
    auto r = RunVelkarCli({"--ini", ini, "list"});
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "velkar-cli: Cannot read the description file " + ini + ": Permission denied\n");
}

TEST_F(CliFailures, AFailedSaveOfManyTablesIsSaidOnceWithTheirCount) {
    for (int i = 0; i < 12; ++i)
        velkar::DbaseDriver(dir.path())
            .Create("T" + std::to_string(i) + ".DBF",
                    {{velkar::FieldDescription{"ID", velkar::ftInteger, 0, 0, false}}, {}});
    velkar::IniFile::SimulateWriteFailureAfter(5);
    auto r = RunVelkarCli({"--ini", ini, "describe", dir.path().string(), "--all"});
    velkar::IniFile::StopSimulatingWriteFailure();
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "velkar-cli describe: Unable to write to " + ini +
                         ": No space left on device; not described: 12 tables\n");
}

TEST_F(CliFailures, CellsAndNamesArePrintedEscaped) {
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=A\x1B[31mB", "Name2=T", "", "[T]",
                               "Field0=\"ID\",ftInteger,0,false", "Label0=Tab\there, back\\slash \x98"}));
    auto fields = RunVelkarCli({"--ini", ini, "fields", "T"});
    EXPECT_EQ(fields.code, 0) << fields.err;
    EXPECT_EQ(fields.out, "1\tID\tTab\\there, back\\\\slash \\u0098\tTDBEdit\t+\tftInteger\t0\t\n");
    EXPECT_NE(RunVelkarCli({"fields", "--help"}).out.find("a tab as \\t"), std::string::npos);
    auto list = RunVelkarCli({"--ini", ini, "list"});
    EXPECT_EQ(list.out, "A\\x1B[31mB\nT\n");

    velkar::DbaseDriver(dir.path())
        .Create("OK.DBF", {{velkar::FieldDescription{"ID", velkar::ftInteger, 0, 0, false}}, {}});
    fs::copy_file(dir / "OK.DBF", dir / "A\x1B[2JB.DBF");
    auto tables = RunVelkarCli({"tables", dir.path().string()});
    EXPECT_EQ(tables.out, "A\\x1B[2JB.DBF\nOK.DBF\n");
}

} // namespace
