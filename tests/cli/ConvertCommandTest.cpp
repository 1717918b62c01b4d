// velkar-cli convert and totext.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "FormConversion.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

// Windows-1251 form text: Caption is "Клиенты".
const std::string kText =
    CrlfLines({"object frmK: TfrmK", "  Caption = '\xCA\xEB\xE8\xE5\xED\xF2\xFB'", "end"});

class ConvertCommands : public ::testing::Test {
protected:
    TempDir dir;
    std::string Path(const std::string& name) { return (dir / name).string(); }
};

TEST_F(ConvertCommands, ConvertWritesTheBinaryFormUnderTheSameName) {
    WriteBytes(dir / "uK.TXT", kText);
    auto r = RunVelkarCli({"convert", Path("uK.TXT")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir / "uK.DFM"), FormTextToBinaryForm(kText));
}

TEST_F(ConvertCommands, ConvertWritesTheNamedBinaryForm) {
    WriteBytes(dir / "uK.TXT", kText);
    auto r = RunVelkarCli({"convert", Path("uK.TXT"), Path("other.dfm")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir / "other.dfm"), FormTextToBinaryForm(kText));
    EXPECT_FALSE(std::filesystem::exists(dir / "uK.DFM"));
}

TEST_F(ConvertCommands, ConvertReportsAParseErrorAndKeepsTheOldBinaryForm) {
    WriteBytes(dir / "uK.TXT", CrlfLines({"object frmK: TfrmK", "  Caption = 'open"}));
    WriteBytes(dir / "uK.DFM", "old");
    auto r = RunVelkarCli({"convert", Path("uK.TXT")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "velkar-cli convert: Error in form text " + Path("uK.TXT") +
                  ", line 2, column 13: unterminated string: closing quote expected before the end of the "
                  "line\n");
    EXPECT_EQ(ReadBytes(dir / "uK.DFM"), "old");
}

TEST_F(ConvertCommands, ConvertReportsAMissingFile) {
    auto r = RunVelkarCli({"convert", Path("none.TXT")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "velkar-cli convert: Cannot read " + Path("none.TXT") + ": No such file or directory\n");
}

TEST_F(ConvertCommands, ToTextPrintsUtf8WithLineFeeds) {
    WriteBytes(dir / "uK.DFM", FormTextToBinaryForm(kText));
    auto r = RunVelkarCli({"totext", Path("uK.DFM")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "object frmK: TfrmK\n  Caption = 'Клиенты'\nend\n");
}

TEST_F(ConvertCommands, ToTextWritesWindows1251FormTextThatConvertsBack) {
    std::string binary = FormTextToBinaryForm(kText);
    WriteBytes(dir / "uK.DFM", binary);
    auto r = RunVelkarCli({"totext", Path("uK.DFM"), Path("back.TXT")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir / "back.TXT"), kText);
    r = RunVelkarCli({"convert", Path("back.TXT")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir / "back.DFM"), binary);
}

TEST_F(ConvertCommands, ToTextReportsADamagedFile) {
    WriteBytes(dir / "uK.DFM", FormTextToBinaryForm(kText).substr(0, 20));
    auto r = RunVelkarCli({"totext", Path("uK.DFM")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err,
        "velkar-cli totext: " + Path("uK.DFM") +
            ": Damaged binary form file: the resource claims 34 bytes of data but 5 follow (offset 15)\n");
    EXPECT_EQ(r.out, "");
}

struct WrongCall {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};
VELKAR_PRINT_CASE_AS_NAME(WrongCall)

const WrongCall kWrongCalls[] = {
    {"ConvertWithoutFile",
     {"convert"},
     "velkar-cli convert: expects the form text file and, optionally, the binary form file\n"
     "usage: velkar-cli convert FORM.TXT [FORM.DFM]\n"},
    {"ConvertWithThreeFiles",
     {"convert", "a", "b", "c"},
     "velkar-cli convert: expects the form text file and, optionally, the binary form file\n"
     "usage: velkar-cli convert FORM.TXT [FORM.DFM]\n"},
    {"ToTextWithoutFile",
     {"totext"},
     "velkar-cli totext: expects the binary form file and, optionally, the form text file\n"
     "usage: velkar-cli totext FORM.DFM [FORM.TXT]\n"},
    {"ToTextUnknownOption",
     {"totext", "a.DFM", "--yes"},
     "velkar-cli totext: unknown option --yes\nusage: velkar-cli totext FORM.DFM [FORM.TXT]\n"},
};

class ConvertCommandUsage : public ::testing::TestWithParam<WrongCall> {};

TEST_P(ConvertCommandUsage, ExitsWithTwoAndTheUsage) {
    auto r = RunVelkarCli(GetParam().args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertCommandUsage, ::testing::ValuesIn(kWrongCalls),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velkar::test
