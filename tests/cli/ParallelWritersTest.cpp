// Several velkar-cli processes describing tables into one description file
// at once: every description must land, whatever the order of their writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "CliProcesses.h"
#include "DbaseDriver.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "NameTables.h"
#include "TestSupport.h"

using velkar::test::TempDir;

namespace {

namespace fs = std::filesystem;

TEST(ParallelWriters, EveryDescriptionLandsInEveryRound) {
    constexpr int writers = 4;
    constexpr int rounds = 8;
    TempDir dir;
    std::vector<std::string> tables;
    for (int w = 0; w < writers; ++w) {
        tables.push_back("T" + std::to_string(w) + ".DBF");
        velkar::DbaseDriver(dir.path())
            .Create(tables.back(), {{velkar::FieldDescription{"ID", velkar::ftInteger, 0, 0, false}}, {}});
    }
    for (int round = 0; round < rounds; ++round) {
        fs::path ini = dir / ("round" + std::to_string(round) + ".ini");
        std::vector<pid_t> pids;
        for (const auto& table : tables)
            pids.push_back(velkar::test::StartVelkarCli(
                {"--ini", ini.string(), "describe", dir.path().string(), table}));
        for (pid_t pid : pids)
            EXPECT_EQ(velkar::test::ExitCodeOf(pid), 0) << "round " << round;
        std::vector<std::string> listed = velkar::LoadDescriptionList(ini);
        std::sort(listed.begin(), listed.end());
        std::vector<std::string> expected = tables;
        expected.insert(expected.begin(), "");
        ASSERT_EQ(listed, expected) << "round " << round << ": a description was lost";
        velkar::IniFile file(ini);
        for (const auto& table : tables)
            EXPECT_EQ(file.ReadString(table, "Field0"), "\"ID\",ftInteger,0,false") << table;
        EXPECT_FALSE(fs::exists(ini.string() + ".lock")) << "the lock file is removed after the last writer";
    }
}

} // namespace
