// The description file's write lock: one writer at a time, a bounded wait
// with the holder named, a lock of a dead process taken over.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "DescriptionError.h"
#include "DescriptionFileLock.h"
#include "FieldListSaver.h"
#include "IniFile.h"
#include "LockedIniFile.h"
#include "TestSupport.h"

using namespace velkar;
using velkar::test::CrlfLines;
using velkar::test::ReadBytes;
using velkar::test::TempDir;
using velkar::test::WriteBytes;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Shortens the wait for the tests of this file.
class DescriptionFileLockTest : public testing::Test {
protected:
    // The path below is built from this folder, so the folder comes first.
    TempDir dir;
    fs::path file = dir / "velkar.ini";
    // Read while the fixture is built, which is before SetUp shortens the limit. The limit is
    // shared by the whole process, so TearDown has to put this value back for other tests.
    std::chrono::milliseconds oldLimit = DescriptionFileLock::WaitLimit();
    void SetUp() override { DescriptionFileLock::SetWaitLimit(200ms); }
    void TearDown() override { DescriptionFileLock::SetWaitLimit(oldLimit); }
};

TEST_F(DescriptionFileLockTest, ASecondWriterWaitsThenFailsNamingTheHolder) {
    WriteBytes(file, CrlfLines({"[T]", "Field0=\"A\",ftInteger,0,false"}));
    const std::string before = ReadBytes(file);
    DescriptionFileLock held(file); // flock locks conflict between two opens, also in one process
    auto started = std::chrono::steady_clock::now();
    try {
        // The saver takes the lock itself, so it waits the 200 ms of SetUp and then gives up.
        SaveFieldList(file, "T", {});
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        std::string prefix = "Unable to write to " + file.string() + ": the file is being changed by ";
        std::string message = e.what();
        // rfind from position 0 matches only at the start. The holder's name follows the prefix;
        // here it is the name of the test program, so the test leaves it out and goes on at the
        // process number.
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        EXPECT_NE(message.find("(process " + std::to_string(getpid()) + "); try again when it has finished"),
                  std::string::npos)
            << message;
    }
    // Only the lower bound is checked, as a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms) << "it waited";
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(DescriptionFileLockTest, AWaitingWriterGoesOnWhenTheLockIsReleased) {
    // Far above the 100 ms after which the lock is released, so a slow machine does not turn the
    // wait into a failure.
    DescriptionFileLock::SetWaitLimit(5s);
    // Held by pointer so that the other thread can release it with reset while this one waits.
    auto held = std::make_unique<DescriptionFileLock>(file);
    std::thread releaser([&] {
        std::this_thread::sleep_for(100ms);
        held.reset();
    });
    {
        LockedIniFile locked(file);
        locked.Ini().WriteString("Tables", "Name1", "A");
    }
    // The thread uses held by reference, so it has to end before the test does.
    releaser.join();
    EXPECT_EQ(IniFile(file).ReadString("Tables", "Name1"), "A");
    EXPECT_FALSE(fs::exists(DescriptionFileLock::LockFileOf(file))) << "removed on release";
}

TEST_F(DescriptionFileLockTest, ALockFileLeftByAKilledProcessIsTakenOver) {
    // A killed holder leaves its file with its id, but the kernel dropped its lock.
    WriteBytes(DescriptionFileLock::LockFileOf(file), "999999999\n");
    {
        DescriptionFileLock lock(file);
        // The file must hold the new number and nothing else: an ordinary process number is
        // shorter than the nine digits left there, so writing over them without truncation would
        // leave some behind.
        EXPECT_EQ(ReadBytes(DescriptionFileLock::LockFileOf(file)), std::to_string(getpid()) + "\n");
    }
    EXPECT_FALSE(fs::exists(DescriptionFileLock::LockFileOf(file)));
}

TEST_F(DescriptionFileLockTest, TheNextWriterClearsTheTemporaryFileOfAKilledOne) {
    WriteBytes(file, CrlfLines({"[Tables]"}));
    fs::path leftover = file;
    // The number of an ended process marks the file as one that no writer still needs.
    leftover += ".velkar-tmp." + std::to_string(velkar::test::EndedProcessId()) + ".0";
    WriteBytes(leftover, "[Tab");
    {
        LockedIniFile locked(file);
        locked.Ini().WriteString("Tables", "Name1", "A");
    }
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(ReadBytes(file), CrlfLines({"[Tables]", "Name1=A"}));
}

TEST_F(DescriptionFileLockTest, TheLockIsBesideTheRealFileOfALink) {
    fs::create_directory(dir / "real");
    // real/shared.ini does not exist yet, so the link has to be resolved even when its target is
    // still to be created.
    fs::create_symlink("real/shared.ini", dir / "link.ini");
    EXPECT_EQ(DescriptionFileLock::LockFileOf(dir / "link.ini"), dir / "real" / "shared.ini.lock");
    DescriptionFileLock throughLink(dir / "link.ini");
    // The path differs from the one locked above, but both lead to one lock file, so this attempt
    // runs into the time limit.
    EXPECT_THROW(DescriptionFileLock(dir / "real" / "shared.ini"), DescriptionError)
        << "the link and the file are one file";
}

// Hard links of one file have lock files beside different names: the lock
// on the file itself still keeps a writer through the other name out.
TEST_F(DescriptionFileLockTest, WritersThroughTwoHardLinkNamesShareOneLock) {
    WriteBytes(file, CrlfLines({"[Tables]"}));
    fs::create_directory(dir / "other");
    fs::path link = dir / "other" / "linked.ini";
    fs::create_hard_link(file, link);
    DescriptionFileLock held(file);
    try {
        // The lock file beside linked.ini is free, so this writer gets that far and is stopped
        // only by the lock on the shared file.
        DescriptionFileLock second(link);
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        std::string message = e.what();
        // The message gives the name the caller used, not the one the holder locked.
        EXPECT_EQ(message.rfind("Unable to write to " + link.string() + ": the file is being changed by ", 0),
                  0u)
            << message;
        EXPECT_NE(message.find("(process " + std::to_string(getpid()) + "); try again when it has finished"),
                  std::string::npos)
            << message;
    }
    EXPECT_FALSE(fs::exists(DescriptionFileLock::LockFileOf(link))) << "the refused lock file is removed";
}

// A file with other hard links is rewritten in place, so a reader waits for
// a writer through any name rather than read a copy half done.
TEST_F(DescriptionFileLockTest, AReaderOfAHardLinkedFileWaitsForTheWriterThroughAnotherName) {
    WriteBytes(file, CrlfLines({"[Tables]", "Name1=A"}));
    fs::path link = dir / "linked.ini";
    fs::create_hard_link(file, link);
    // The child writes one byte once it holds the lock, and the parent's read waits for it, so the
    // reader below cannot start too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The holder is a process of its own so that its name and number are known for the message. It
    // has to stay in its branch until it is killed: returning would run the rest of the tests a
    // second time.
    pid_t holder = ::fork();
    if (holder == 0) {
        ::prctl(PR_SET_NAME, "velkar-holder", 0, 0, 0);
        DescriptionFileLock lock(file);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    std::string message;
    try {
        IniFile reader(link);
    } catch (const DescriptionError& e) {
        // The text is only stored here and compared after the child is killed, so no failed check
        // can leave the child waiting.
        message = e.what();
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(message, "Unable to read " + link.string() +
                           ": the file is being changed by velkar-holder (process " + std::to_string(holder) +
                           "); try again when it has finished");
    // SIGKILL runs no destructors, so nothing removed the holder's lock file. The kernel dropped
    // the lock with the process, and that is what frees the reader.
    EXPECT_EQ(IniFile(link).ReadString("Tables", "Name1"), "A") << "read once the holder is gone";
}

// A file planted under the lock file's name is never written into: a hard
// link to another file would have that file truncated and overwritten.
TEST_F(DescriptionFileLockTest, APlantedLinkAsLockFileIsRefusedAndLeftAlone) {
    WriteBytes(file, CrlfLines({"[Tables]"}));
    WriteBytes(dir / "victim.txt", "the user's text");
    // The lock file's name now leads to the victim's data. Writing a process number there, as a
    // holder does, would destroy that text.
    fs::create_hard_link(dir / "victim.txt", DescriptionFileLock::LockFileOf(file));
    try {
        LockedIniFile locked(file);
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file.string() + ": the lock file " +
                                             DescriptionFileLock::LockFileOf(file).string() +
                                             " is not one Velkar made (it is a link to another file or not a "
                                             "regular file); move it away and try again");
        EXPECT_EQ(e.kind(), DescriptionError::Kind::CannotWrite);
    }
    EXPECT_EQ(ReadBytes(dir / "victim.txt"), "the user's text");
    EXPECT_EQ(ReadBytes(file), CrlfLines({"[Tables]"}));
}

// The holder's name is the process's own choice: shown escaped, so a name of
// terminal escape codes never reaches the terminal raw.
TEST_F(DescriptionFileLockTest, TheHoldersNameIsShownEscaped) {
    // The pipe again tells the parent when the child holds the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        ::prctl(PR_SET_NAME, "\x1b[31mred\a", 0, 0, 0);
        DescriptionFileLock lock(file);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    std::string message;
    try {
        DescriptionFileLock second(file);
    } catch (const DescriptionError& e) {
        message = e.what();
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The escape byte appears as \x1B and the bell as \x07, each as visible characters, while the
    // printable part of the name stays as it is.
    EXPECT_NE(message.find("the file is being changed by \\x1B[31mred\\x07 (process " +
                           std::to_string(holder) + ")"),
              std::string::npos)
        << message;
}

TEST_F(DescriptionFileLockTest, AFolderThatCannotBeWrittenGivesTheCause) {
    // Root passes the permission check, so the create would succeed and there would be no error to
    // look at.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    fs::create_directory(dir / "ro");
    // Without write permission the folder can be entered and listed, but no lock file can be made
    // in it.
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    try {
        LockedIniFile locked(dir / "ro" / "velkar.ini");
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + (dir / "ro" / "velkar.ini").string() + ": Permission denied");
    }
    // Given back before the temporary folder is cleaned up, as entries can be deleted only from a
    // folder with write permission.
    fs::permissions(dir / "ro", fs::perms::owner_all);
}

} // namespace
