// A hard-linked description file is rewritten in place; a writer killed at
// any moment of that copy leaves the old text or the new one on every link,
// as every reader sees it, and the next writer through any name finishes it.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "DescriptionFileLock.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/InPlaceJournal.h"

using namespace velkar;
using velkar::test::ReadBytes;
using velkar::test::TempDir;
using velkar::test::WriteBytes;

namespace {

namespace fs = std::filesystem;

// A description file of `sections` tables whose every section says which
// text it belongs to, so that any mix of the two shows.
std::string DescriptionText(const std::string& mark, int sections) {
    std::string text = "[Tables]\r\nName1=" + mark + "\r\n";
    for (int i = 0; i < sections; ++i) {
        std::string n = std::to_string(i);
        text += "\r\n[" + mark + n + "]\r\nDatabasename=" + mark + "\r\nField0=\"ID" + n +
                "\",ftInteger,0,false\r\n";
    }
    return text + "[Last]\r\nEnd=" + mark + "\r\n";
}

struct KillCase {
    const char* name;
    int oldSections;
    int newSections;
    // Bytes written before the kill, from the new text's length L: the
    // trailer counts 1, then L bytes behind the old text, then L over it.
    std::size_t (*killAfter)(std::size_t L);
    bool leavesNewText;
};
VELKAR_PRINT_CASE_AS_NAME(KillCase)

// clang-format off
const KillCase KillCases[] = {
    {"GrowingBeforeTheTrailer",               3000, 5000, [](std::size_t) { return std::size_t(0); },   false},
    {"GrowingAfterTheTrailer",                3000, 5000, [](std::size_t) { return std::size_t(1); },   false},
    {"GrowingHalfWayThroughTheJournal",       3000, 5000, [](std::size_t L) { return 1 + L / 2; },      false},
    {"GrowingOneByteShortOfTheJournal",       3000, 5000, [](std::size_t L) { return L; },              false},
    {"GrowingWithTheJournalComplete",         3000, 5000, [](std::size_t L) { return 1 + L; },          true},
    {"GrowingAfterTheFirstChunkOverTheText",  3000, 5000, [](std::size_t L) { return 1 + L + 65536; },  true},
    {"GrowingInsideAChunkOverTheText",        3000, 5000, [](std::size_t L) { return 1 + L + 100001; }, true},
    {"GrowingBeforeTheFileIsCut",             3000, 5000, [](std::size_t L) { return 1 + 2 * L; },      true},
    {"ShrinkingHalfWayThroughTheJournal",     5000, 2000, [](std::size_t L) { return 1 + L / 2; },      false},
    {"ShrinkingInsideAChunkOverTheText",      5000, 2000, [](std::size_t L) { return 1 + L + 70001; },  true},
    {"ShrinkingBeforeTheFileIsCut",           5000, 2000, [](std::size_t L) { return 1 + 2 * L; },      true},
};
// clang-format on

class HardLinkRewriteKill : public testing::TestWithParam<KillCase> {
protected:
    TempDir dir;
    fs::path shared = dir / "team" / "shared.ini"; // two names in two folders
    fs::path mine = dir / "velkar.ini";
    void SetUp() override {
        fs::create_directory(dir / "team");
        WriteBytes(shared, DescriptionText("OLD", GetParam().oldSections));
        fs::create_hard_link(shared, mine);
    }
};

// Rewrites the file through one name, as IniFile's save does under the
// lock, in a child process that kills itself after killAfter bytes.
void WriteAndDie(const fs::path& name, const std::string& text, std::size_t killAfter) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SimulateKillDuringInPlaceRewriteAfter(killAfter);
        DescriptionFileLock lock(name);
        ReplaceFileAtomically(name, text);
        ::_exit(0); // not killed: the case's kill point was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed";
}

TEST_P(HardLinkRewriteKill, EveryLinkReadsTheOldOrTheNewTextAndTheNextWriterFinishesIt) {
    const KillCase& c = GetParam();
    const std::string oldText = ReadBytes(shared);
    const std::string newText = DescriptionText("NEW", c.newSections);
    const std::string& expected = c.leavesNewText ? newText : oldText;
    const std::string mark = c.leavesNewText ? "NEW" : "OLD";
    WriteAndDie(mine, newText, c.killAfter(newText.size()));

    for (const fs::path& name : {shared, mine}) {
        EXPECT_TRUE(TextOfFile(ReadBytes(name)) == expected) << name << " reads neither as old nor as new";
        IniFile ini(name); // a reader that takes no write lock, as `list` does
        EXPECT_EQ(ini.ReadString("Tables", "Name1"), mark) << name;
        EXPECT_EQ(ini.ReadString(mark + "1999", "Databasename"), mark) << name;
        EXPECT_EQ(ini.ReadString("Last", "End"), mark) << name;
    }
    { DescriptionFileLock nextWriter(shared); } // through the other name
    EXPECT_TRUE(ReadBytes(shared) == expected) << "the interrupted rewrite was not finished";
    EXPECT_EQ(fs::hard_link_count(shared), 2u);
    EXPECT_EQ(fs::equivalent(shared, mine), true);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, HardLinkRewriteKill, testing::ValuesIn(KillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that ends like a journal by chance is not one: only a trailer whose
// own checksum holds changes what the file says.
TEST(InPlaceJournal, AFileWithoutAWholeTrailerIsReadAsItIs) {
    TempDir dir;
    const std::string text =
        std::string("[T]\r\nA=1\r\n") + std::string("\0velkar-journal\0", 16) + std::string(32, '\x01');
    WriteBytes(dir / "a.ini", text);
    EXPECT_EQ(TextOfFile(text), text);
    EXPECT_EQ(FinishInterruptedRewrite(dir / "a.ini"), 0);
    EXPECT_EQ(ReadBytes(dir / "a.ini"), text);
}

// A journal that cannot be written whole (the file may not grow that far)
// is taken back: the other link keeps the old text exactly, with no journal
// left in it, and the name written gets the new text by a rename instead.
TEST(InPlaceJournal, AJournalThatCannotBeWrittenIsTakenBack) {
    TempDir dir;
    const std::string oldText = DescriptionText("OLD", 10), newText = DescriptionText("NEW", 10);
    WriteBytes(dir / "a.ini", oldText);
    fs::create_hard_link(dir / "a.ini", dir / "b.ini");
    {
        velkar::test::FileSizeLimit limit(oldText.size() + 100);
        ReplaceFileAtomically(dir / "a.ini", newText);
    }
    EXPECT_TRUE(ReadBytes(dir / "b.ini") == oldText);
    EXPECT_TRUE(ReadBytes(dir / "a.ini") == newText);
}

} // namespace
