#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "TestSupport.h"

using namespace velkar;
using velkar::test::ReadBytes;
using velkar::test::TempDir;
using velkar::test::WriteBytes;

namespace {

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST(AtomicFile, ReplacesContentAndKeepsPermissions) {
    TempDir dir;
    WriteBytes(dir / "f.txt", "old");
    ::chmod((dir / "f.txt").c_str(), 0640);
    ReplaceFileAtomically(dir / "f.txt", "new text");
    EXPECT_EQ(ReadBytes(dir / "f.txt"), "new text");
    EXPECT_EQ(ModeOf(dir / "f.txt"), 0640u);
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"f.txt"});
}

TEST(AtomicFile, WritesThroughSymbolicLinksToTheRealFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    WriteBytes(dir / "real" / "shared.ini", "old");
    std::filesystem::create_symlink("real/shared.ini", dir / "link.ini");
    std::filesystem::create_symlink("link.ini", dir / "link2.ini");
    ReplaceFileAtomically(dir / "link2.ini", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link2.ini"));
    EXPECT_EQ(ReadBytes(dir / "real" / "shared.ini"), "new");
    EXPECT_EQ(FileNames(dir / "real"), std::vector<std::string>{"shared.ini"});
}

TEST(AtomicFile, HardLinksSeeTheNewText) {
    TempDir dir;
    WriteBytes(dir / "a.ini", "old old old");
    std::filesystem::create_hard_link(dir / "a.ini", dir / "b.ini");
    ReplaceFileAtomically(dir / "a.ini", "new");
    EXPECT_EQ(ReadBytes(dir / "a.ini"), "new");
    EXPECT_EQ(ReadBytes(dir / "b.ini"), "new");
    EXPECT_EQ(std::filesystem::hard_link_count(dir / "a.ini"), 2u);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    WriteBytes(dir / "f.txt", "old");
    SimulateAtomicWriteFailureAfter(2);
    try {
        ReplaceFileAtomically(dir / "f.txt", "new text");
        ADD_FAILURE() << "no error";
    } catch (const AtomicWriteError& e) {
        EXPECT_EQ(e.Error(), ENOSPC);
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + (dir / "f.txt").string() + ": No space left on device");
    }
    StopSimulatingAtomicWriteFailure();
    EXPECT_EQ(ReadBytes(dir / "f.txt"), "old");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"f.txt"});
}

TEST(AtomicFile, ReadOnlyFileIsRefusedEvenForRoot) {
    TempDir dir;
    WriteBytes(dir / "f.txt", "old");
    ::chmod((dir / "f.txt").c_str(), 0444);
    EXPECT_THROW(ReplaceFileAtomically(dir / "f.txt", "new"), AtomicWriteError);
    EXPECT_EQ(ReadBytes(dir / "f.txt"), "old");
}

TEST(AtomicFile, StaleTemporariesOfGoneProcessesAreRemoved) {
    TempDir dir;
    // A process number that cannot be running (above the kernel's limit).
    WriteBytes(dir / "u.PAS.velkar-tmp.999999999.0", "torn");
    std::string mine = "u.TXT.velkar-tmp." + std::to_string(::getpid()) + ".0";
    WriteBytes(dir / mine, "in use");
    WriteBytes(dir / "notes.tmp", "not ours");
    RemoveStaleTemporaryFiles(dir.path());
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"notes.tmp", mine}));
}

} // namespace
