/*
 * Checks the atomic replace and the sweep of stale temporary files against real files, links,
 * pipes and mounts. After each call the tests look at the content, and where it matters also at
 * permissions, link counts and the names in the folder, because a forgotten temporary file shows
 * only there. A temporary name is the target's name, the mark .velkar-tmp., a process number and a
 * counter; the sweep uses these parts to tell a dead writer's file from a live one's. Device nodes
 * and mounts need root, and those parts are passed over without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/MappedFile.h"

using namespace velkar;
using velkar::test::ReadBytes;
using velkar::test::TempDir;
using velkar::test::WriteBytes;

namespace {

// Sorted because directory_iterator promises no order and the tests compare whole vectors. Folders
// and links are listed too, so anything unexpected in the folder makes a comparison fail.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// stat follows links, so this is the mode of the real file. The mask drops the file type bits and
// keeps the permission, set-id and sticky bits.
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
    // A newly made file gets its own mode, so the old one has to be carried over to the
    // replacement.
    EXPECT_EQ(ModeOf(dir / "f.txt"), 0640u);
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"f.txt"});
}

TEST(AtomicFile, WritesThroughSymbolicLinksToTheRealFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    WriteBytes(dir / "real" / "shared.ini", "old");
    // A relative link target counts from the link's own folder. link2.ini leads to link.ini and
    // that to real/shared.ini, so the writer has to follow two steps before it reaches the file to
    // replace.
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
    // Renaming a new file over a.ini would leave b.ini with the old text, so a file with several
    // names has to be rewritten in place. The new text is 3 bytes against 11 before, so a missing
    // truncation would show as a tail of old text.
    ReplaceFileAtomically(dir / "a.ini", "new");
    EXPECT_EQ(ReadBytes(dir / "a.ini"), "new");
    EXPECT_EQ(ReadBytes(dir / "b.ini"), "new");
    EXPECT_EQ(std::filesystem::hard_link_count(dir / "a.ini"), 2u);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    WriteBytes(dir / "f.txt", "old");
    // The simulated failure is a switch outside this test's scope and has to be turned off again
    // below, or later tests would write under it.
    SimulateAtomicWriteFailureAfter(2);
    try {
        ReplaceFileAtomically(dir / "f.txt", "new text");
        // FAIL would return from the test here and leave the simulated failure on; ADD_FAILURE
        // lets the code reach the call that stops it.
        ADD_FAILURE() << "no error";
    } catch (const AtomicWriteError& e) {
        EXPECT_EQ(e.Error(), ENOSPC);
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + (dir / "f.txt").string() + ": No space left on device");
    }
    StopSimulatingAtomicWriteFailure();
    EXPECT_EQ(ReadBytes(dir / "f.txt"), "old");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"f.txt"});
}

TEST(AtomicFile, ReadOnlyFileIsRefusedEvenForRoot) {
    TempDir dir;
    WriteBytes(dir / "f.txt", "old");
    ::chmod((dir / "f.txt").c_str(), 0444);
    // The kernel lets root write to a file of mode 0444, and a rename asks only for write
    // permission on the folder. The refusal therefore has to come from a look at the file's own
    // mode.
    EXPECT_THROW(ReplaceFileAtomically(dir / "f.txt", "new"), AtomicWriteError);
    EXPECT_EQ(ReadBytes(dir / "f.txt"), "old");
}

TEST(AtomicFile, StaleTemporariesOfGoneProcessesAreRemoved) {
    TempDir dir;
    // A process number that cannot be running (above the kernel's limit).
    WriteBytes(dir / "u.PAS.velkar-tmp.999999999.0", "torn");
    // The test's own process is running, so a temporary file with its number counts as in use and
    // has to stay.
    std::string mine = "u.TXT.velkar-tmp." + std::to_string(::getpid()) + ".0";
    WriteBytes(dir / mine, "in use");
    WriteBytes(dir / "notes.tmp", "not ours");
    RemoveStaleTemporaryFiles(dir.path());
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"notes.tmp", mine}));
}

// Only what a writer of ours makes is swept: the exact name shape, a regular
// file of our own user. Names that merely look alike stay.
TEST(AtomicFile, TheSweepLeavesWhatIsNotCertainlyOurs) {
    TempDir dir;
    // Every name below that carries a process number carries that of an ended process. What
    // survives the sweep is thus kept for its shape or its kind, not because a writer might still
    // be alive.
    const std::string gone = std::to_string(velkar::test::EndedProcessId());
    WriteBytes(dir / ("notes.velkar-tmp." + gone + ".txt"), "the user's notes");
    WriteBytes(dir / ("notes.velkar-tmp." + gone + ".0.bak"), "a backup");
    WriteBytes(dir / (".velkar-tmp." + gone + ".0"), "no name before the mark");
    std::filesystem::create_directory(dir / ("folder.velkar-tmp." + gone + ".0"));
    // The link leads nowhere, as there is no notes.tmp in this folder. FileNames still lists it,
    // since it reads the entries without following them.
    std::filesystem::create_symlink("notes.tmp", dir / ("link.velkar-tmp." + gone + ".1"));
    WriteBytes(dir / ("form.TXT.velkar-tmp." + gone + ".7"), "torn");
    const std::vector<std::string> before = FileNames(dir.path());
    RemoveStaleTemporaryFiles(dir.path());
    std::vector<std::string> expected = before;
    // Only this name has text before the mark, two plain numbers after it and a regular file
    // behind it.
    std::erase(expected, "form.TXT.velkar-tmp." + gone + ".7");
    EXPECT_EQ(FileNames(dir.path()), expected);
}

// The numbers in a temporary name are written as std::to_string writes
// them and the name before the mark is cut to 200 bytes: a name that differs
// from that shape in any way is someone else's file.
TEST(AtomicFile, TheSweepRemovesOnlyTheExactNamesTheWriterMakes) {
    TempDir dir;
    const std::string gone = std::to_string(velkar::test::EndedProcessId());
    // The flag tells whether the sweep must remove the file. The limits are tried from both sides:
    // 200 bytes before the mark are accepted and 201 are not, counter 99 is accepted and 100 is
    // not. A leading zero, a plus sign or process number 0 also keeps a file.
    const std::vector<std::pair<std::string, bool>> cases{
        {"a.velkar-tmp." + gone + ".0", true},
        {"a.velkar-tmp." + gone + ".99", true},
        {std::string(200, 'n') + ".velkar-tmp." + gone + ".1", true},
        {"b.velkar-tmp.0" + gone + ".1", false},
        {"b.velkar-tmp.099999.01", false},
        {"c.velkar-tmp." + gone + ".01", false},
        {"d.velkar-tmp." + gone + ".100", false},
        {"e.velkar-tmp.0.1", false},
        {"f.velkar-tmp.+" + gone + ".1", false},
        {std::string(201, 'n') + ".velkar-tmp." + gone + ".1", false},
    };
    for (const auto& [name, _] : cases)
        WriteBytes(dir / name, "torn");
    RemoveStaleTemporaryFiles(dir.path());
    for (const auto& [name, swept] : cases)
        EXPECT_EQ(std::filesystem::exists(dir / name), !swept) << name;
}

// The new text of a hard-linked file is copied in from the temporary file:
// the caller's bytes may be a mapping of the very file being overwritten.
TEST(AtomicFile, AHardLinkedFileIsRewrittenFromItsOwnMappingWhole) {
    TempDir dir;
    const std::string first(70000, 'a'), second(90000, 'b');
    WriteBytes(dir / "v.ini", first + second);
    std::filesystem::create_hard_link(dir / "v.ini", dir / "w.ini");
    MappedFile mapped(dir / "v.ini");
    std::string_view bytes = mapped.bytes();
    // The halves are swapped within one file. Writing the 90000 b's straight to the start would
    // cover bytes 0 to 89999, and with them all 70000 a's that the second piece still has to
    // supply through the mapping.
    ReplaceFileAtomically(dir / "v.ini", {bytes.substr(first.size()), bytes.substr(0, first.size())});
    // EXPECT_TRUE keeps a failure from printing two texts of 160000 bytes.
    EXPECT_TRUE(ReadBytes(dir / "v.ini") == second + first) << "the new text was made from itself";
    EXPECT_TRUE(ReadBytes(dir / "w.ini") == second + first);
}

// A device, a pipe or a socket named as an output stays what it is.
TEST(AtomicFile, WhatIsNotARegularFileIsNeverReplaced) {
    TempDir dir;
    // A plain open of a pipe for writing blocks while nobody reads it, so the kind of file has to
    // be known before such an open, or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::vector<std::filesystem::path> targets{dir / "pipe"};
    // Device 1, 3 is the null device on Linux. If the node cannot be made, the test still runs
    // with the pipe alone.
    if (::mknod((dir / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
        targets.push_back(dir / "null");
    else
        std::cout << "not testing a device node: " << std::strerror(errno) << " (needs root)\n";
    for (const auto& target : targets) {
        try {
            ReplaceFileAtomically(target, "text");
            ADD_FAILURE() << "no error for " << target;
        } catch (const AtomicWriteError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Unable to write to " + target.string() + ": it is not a regular file");
        }
        EXPECT_FALSE(std::filesystem::is_regular_file(target));
    }
    EXPECT_EQ(FileNames(dir.path()).size(), targets.size()) << "a temporary file was left";
}

// On a read-only file system the system's own reason is given, for a file
// that exists and for a new one.
TEST(AtomicFile, AReadOnlyFileSystemIsNamedAsSuch) {
    TempDir dir;
    auto mounted = dir / "ro";
    std::filesystem::create_directory(mounted);
    if (::mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno) << " (needs root)";
    // The old file has to be written before the remount below takes write access away.
    WriteBytes(mounted / "old.PAS", "old");
    ASSERT_EQ(::mount(nullptr, mounted.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    for (const char* name : {"old.PAS", "new.PAS"}) {
        try {
            ReplaceFileAtomically(mounted / name, "text");
            ADD_FAILURE() << "no error for " << name;
        } catch (const AtomicWriteError& e) {
            // For new.PAS there is no file whose mode could be blamed, and for old.PAS the file's
            // mode must not be blamed in place of the file system.
            EXPECT_EQ(e.Reason(), "Read-only file system") << name;
        }
    }
    EXPECT_EQ(ReadBytes(mounted / "old.PAS"), "old");
    ::umount2(mounted.c_str(), MNT_DETACH);
}

// The temporary name is cut to fit the system's limit on a file name.
TEST(AtomicFile, AFileWithALongNameCanBeWritten) {
    TempDir dir;
    // The name has 253 bytes, within the usual limit of 255, but the 12 bytes of the mark alone
    // would bring a temporary name to 265. Cut to 200 bytes before the mark, it fits.
    const std::string name = std::string(250, 'n') + ".DB";
    ReplaceFileAtomically(dir / name, "text");
    EXPECT_EQ(ReadBytes(dir / name), "text");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{name});
}

} // namespace
