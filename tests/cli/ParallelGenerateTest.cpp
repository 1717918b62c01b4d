// Two velkar-cli runs generating forms of different tables with one data
// module into one folder at once: they take turns, so the module is written
// once, and the run that comes second says what the module lacks for its
// form. Never do both succeed with a module that lacks one form's components.
#include <gtest/gtest.h>

#include "CliProcesses.h"
#include "TestSupport.h"

namespace velkar {
namespace {

namespace fs = std::filesystem;

const std::string Description = test::CrlfLines({
    "[Tables]",
    "Name1=AAA.DB",
    "Name2=BBB.DB",
    "[AAA.DB]",
    "Field0=\"ID\",ftInteger,0,false",
    "[BBB.DB]",
    "Field0=\"ID\",ftInteger,0,false",
});

bool Declares(const std::string& unit, const std::string& table) {
    return unit.find("    tbl" + table + ": TTable;\r\n    ds" + table + ": TDataSource;\r\n") !=
           std::string::npos;
}

TEST(ParallelGenerate, TheDataModuleIsWrittenOnceAndTheSecondFormIsToldWhatItLacks) {
    constexpr int rounds = 20;
    const std::vector<std::string> tables = {"AAA", "BBB"};
    test::TempDir dir;
    const fs::path ini = dir / "velkar.ini";
    test::WriteBytes(ini, Description);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path out = dir / ("out" + std::to_string(round));
        fs::create_directory(out);
        std::vector<pid_t> pids;
        for (const auto& table : tables)
            pids.push_back(test::StartVelkarCli(
                {"--ini", ini.string(), "generate", table + ".DB", "--module", "DM", "--out", out.string()},
                (dir / (table + ".err")).string()));
        std::vector<int> codes;
        for (pid_t pid : pids)
            codes.push_back(test::ExitCodeOf(pid));
        const std::string unit = test::ReadBytes(out / "uDM.PAS");
        if (Declares(unit, tables[0]) && Declares(unit, tables[1]))
            continue; // cannot happen while each run writes its own module, but would be whole
        // One module, of the first run; the second names what it lacks and fails.
        const int first = Declares(unit, tables[0]) ? 0 : 1;
        const std::string& second = tables[1 - first];
        ASSERT_TRUE(Declares(unit, tables[first])) << unit;
        EXPECT_EQ(codes[first], 0);
        EXPECT_EQ(codes[1 - first], 1);
        EXPECT_EQ(test::ReadBytes(dir / (second + ".err")),
                  "OK!\nvelkar-cli generate: Warning: the data module " + (out / "uDM.PAS").string() +
                      " was there already and was left as it is; it lacks components the form expects from "
                      "it: tbl" +
                      second + ": TTable, ds" + second + ": TDataSource\n");
        EXPECT_EQ(test::FilesIn(out),
                  (std::vector<std::string>{"uAAA.DFM", "uAAA.PAS", "uAAA.TXT", "uBBB.DFM", "uBBB.PAS",
                                            "uBBB.TXT", "uDM.DFM", "uDM.PAS", "uDM.TXT"}));
    }
}

} // namespace
} // namespace velkar
