// A description file reached through a link is written through it, and keeps
// its permissions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

// The tests make velkar.ini a link to team/shared.ini, write through the link and then look at the
// shared file, which starts with one table name.
class DescriptionFileLinks : public testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it has to be declared after it.
    fs::path shared = dir / "team" / "shared.ini";
    void SetUp() override {
        fs::create_directory(dir / "team");
        WriteBytes(shared, CrlfLines({"[Tables]", "Name1=A"}));
    }
    // The locked file goes out of scope on return, so the callers can read the finished text and
    // take the lock again.
    void Write(const fs::path& through) {
        LockedIniFile locked(through);
        locked.Ini().WriteString("Tables", "Name2", "B");
    }
};

TEST_F(DescriptionFileLinks, ASymbolicLinkStaysALinkAndTheSharedTargetChanges) {
    fs::create_symlink("team/shared.ini", dir / "velkar.ini");
    Write(dir / "velkar.ini");
    EXPECT_TRUE(fs::is_symlink(dir / "velkar.ini"));
    EXPECT_EQ(ReadBytes(shared), CrlfLines({"[Tables]", "Name1=A", "Name2=B"}));
}

TEST_F(DescriptionFileLinks, AHardLinkKeepsSharingTheText) {
    fs::create_hard_link(shared, dir / "velkar.ini");
    Write(dir / "velkar.ini");
    // A count of 1 would mean that one name had been given a new file of its own.
    EXPECT_EQ(fs::hard_link_count(shared), 2u);
    EXPECT_EQ(ReadBytes(shared), CrlfLines({"[Tables]", "Name1=A", "Name2=B"}));
    EXPECT_EQ(ReadBytes(dir / "velkar.ini"), ReadBytes(shared));
}

TEST_F(DescriptionFileLinks, PermissionsAreKept) {
    // This is mode 0640, which the saver has to find on the link's target and keep there.
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("team/shared.ini", dir / "velkar.ini");
    SaveFieldList(dir / "velkar.ini", "A", {});
    struct stat info {};
    ASSERT_EQ(::stat(shared.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_uid, ::getuid());
}

} // namespace
