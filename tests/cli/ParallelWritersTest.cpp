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

// Two hard-link names of one file, in two folders, have two lock files: the
// writers through them must still wait for each other, or a description
// written through one name is lost under the other's rewrite.
TEST(ParallelWriters, DescriptionsThroughTwoHardLinkNamesAllLand) {
    constexpr int writers = 20;
    constexpr int rounds = 3;
    TempDir dir;
    std::vector<std::string> tables;
    for (int w = 0; w < writers; ++w) {
        tables.push_back("T" + std::to_string(w) + ".DBF");
        velkar::DbaseDriver(dir.path())
            .Create(tables.back(), {{velkar::FieldDescription{"ID", velkar::ftInteger, 0, 0, false}}, {}});
    }
    fs::create_directory(dir / "team");
    for (int round = 0; round < rounds; ++round) {
        fs::path names[] = {dir / ("round" + std::to_string(round) + ".ini"),
                            dir / "team" / ("shared" + std::to_string(round) + ".ini")};
        velkar::test::WriteBytes(names[0], "[Tables]\r\n");
        fs::create_hard_link(names[0], names[1]);
        std::vector<pid_t> pids;
        for (int w = 0; w < writers; ++w)
            pids.push_back(velkar::test::StartVelkarCli(
                {"--ini", names[w % 2].string(), "describe", dir.path().string(), tables[w]}));
        for (pid_t pid : pids)
            EXPECT_EQ(velkar::test::ExitCodeOf(pid), 0) << "round " << round;
        std::vector<std::string> listed = velkar::LoadDescriptionList(names[1]);
        std::sort(listed.begin(), listed.end());
        std::vector<std::string> expected = tables;
        std::sort(expected.begin(), expected.end());
        expected.insert(expected.begin(), "");
        EXPECT_EQ(listed, expected) << "round " << round << ": a description was lost";
        EXPECT_EQ(fs::hard_link_count(names[0]), 2u) << "round " << round;
    }
}

} // namespace
