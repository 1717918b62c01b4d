#include <gtest/gtest.h>

#include <sstream>

#include "CliRunner.h"
#include "TestSupport.h"
#include "platform/Win1251.h"

using velkar::test::RunVelkarCli;

namespace {

const std::string sample = std::string(VELKAR_SOURCE_ROOT) + "/examples/velkar.ini";

TEST(CliList, PrintsTheDescribedTablesInUtf8) {
    auto r = RunVelkarCli({"--ini", sample, "list"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "CUSTOMER.DB\nORDERS.DB\nКлиенты.DB\nALLTYPES.DB\nPRICES.DBF\nTABLE2\nEMPLOYEES\n");
}

TEST(CliFields, PrintsEightTabSeparatedCellsARow) {
    auto r = RunVelkarCli({"--ini", sample, "fields", "клиенты.db"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, "1\tКод\tКод клиента\tTDBEdit\t+\tftAutoInc\t0\t");
}

TEST(CliFields, EditFormChoosesTEdit) {
    auto r = RunVelkarCli({"--ini", sample, "fields", "TABLE2", "--edit-form"});
    EXPECT_EQ(r.out, "1\tID\tID\tTEdit\t+\tftInteger\t0\tT\n2\tNAME\tNAME\tTEdit\t+\tftString\t10\tT\n");
}

struct BadCall {
    const char* name;
    std::vector<std::string> args;
    int code;
    std::string errStart;
};
VELKAR_PRINT_CASE_AS_NAME(BadCall)

class CliBadCalls : public testing::TestWithParam<BadCall> {};

TEST_P(CliBadCalls, ExitNonZeroWithAMessage) {
    auto r = RunVelkarCli(GetParam().args);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_EQ(r.err.rfind(GetParam().errStart, 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CliBadCalls,
    testing::Values(
        BadCall{"NoCommand", {}, 2, "usage:"},
        BadCall{"UnknownCommand", {"frobnicate"}, 2, "velkar-cli: unknown command 'frobnicate'"},
        BadCall{"IniWithoutValue", {"list", "--ini"}, 2, "velkar-cli: --ini needs a value"},
        BadCall{"FieldsWithoutTable", {"fields"}, 2, "velkar-cli fields: fields needs exactly one TABLE"},
        BadCall{"UnknownOption", {"fields", "T", "--bogus"}, 2, "velkar-cli fields: unknown option --bogus"},
        BadCall{"NotWindows1251", {"fields", "表"}, 1, "velkar-cli: The character \"表\""}),
    [](const testing::TestParamInfo<BadCall>& info) { return info.param.name; });

TEST(CliHelp, EveryCommandHasHelp) {
    for (int i = 0; i < velkar::cli::CommandCount; ++i) {
        auto r = RunVelkarCli({std::string(velkar::cli::AllCommands[i].name), "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out.rfind("usage: velkar-cli", 0), 0u) << r.out;
    }
}

} // namespace
