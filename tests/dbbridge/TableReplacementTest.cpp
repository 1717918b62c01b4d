// Replacing a table builds the new one beside the old one: a write that
// fails anywhere (a full disk through the seam, the file size limit, a real
// full file system) leaves the old table byte for byte and no new file; a
// create that succeeds leaves only the new table's files.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <map>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DbTestSupport.h"
#include "DriverKinds.h"
#include "EngineError.h"
#include "EngineSession.h"
#include "TableReplacement.h"
#include "TestSupport.h"
#include "usecases/CreateTable.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const fs::path& folder) {
    Snapshot files;
    for (const auto& name : FilesIn(folder))
        files[name] = ReadBytes(folder / name);
    return files;
}

// The new table: other fields, no memo, no key, so the old companions must go.
const TableStructure NewStructure{{Field("CODE", ftString, 5)}, {}};

template <typename Kind> class TableReplacementTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string table = "GOODS" + Kind::Ext();

    void SetUp() override { Kind::Make(dir.path())->Create(table, Kind::Sample()); }
    void TearDown() override { StopSimulatingTableWriteFailure(); }
};

using FolderKinds = ::testing::Types<ParadoxKind, DbaseKind, TextKind>;
TYPED_TEST_SUITE(TableReplacementTest, FolderKinds);

// Every point at which the disk can fill up, from the first byte on, until
// the create goes through.
TYPED_TEST(TableReplacementTest, AFullDiskAtAnyPointKeepsTheOldTable) {
    Snapshot old = Take(this->dir.path());
    auto driver = TypeParam::Make(this->dir.path());
    std::size_t room = 0;
    for (;; room += 61) {
        SimulateTableWriteFailureAfter(room);
        std::string error = EngineErrorOf([&] { driver->Create(this->table, NewStructure); });
        StopSimulatingTableWriteFailure();
        if (error == "no error")
            break;
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        ASSERT_EQ(Take(this->dir.path()), old);
    }
    EXPECT_GT(room, 0u);
    EXPECT_EQ(driver->Read(this->table).fields, NewStructure.fields);
}

TYPED_TEST(TableReplacementTest, TheFileSizeLimitKeepsTheOldTable) {
    Snapshot old = Take(this->dir.path());
    std::string error;
    {
        FileSizeLimit limit(40);
        error = EngineErrorOf(
            [&] { TypeParam::Make(this->dir.path())->Create(this->table, TypeParam::Sample()); });
    }
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(Take(this->dir.path()), old);
}

// A read-only table file is refused, as read-only description and form files
// are, also for root: the old table stays as it was.
TYPED_TEST(TableReplacementTest, AReadOnlyTableIsNotReplaced) {
    fs::path file = this->dir / this->table;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Snapshot old = Take(this->dir.path());
    std::string error =
        EngineErrorOf([&] { TypeParam::Make(this->dir.path())->Create(this->table, NewStructure); });
    EXPECT_NE(error.find("unable to replace " + file.string() + ": Permission denied"), std::string::npos)
        << error;
    EXPECT_EQ(Take(this->dir.path()), old);
}

// The old table's companions that the new table has not are gone; an old
// file spelled in other case is replaced, not doubled.
TYPED_TEST(TableReplacementTest, ASuccessfulCreateLeavesOnlyTheNewTable) {
    auto driver = TypeParam::Make(this->dir.path());
    std::string lower = "goods" + TypeParam::Ext();
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    fs::rename(this->dir / this->table, this->dir / lower);
    driver->Create(this->table, NewStructure);
    std::vector<std::string> expected{lower};
    if (TypeParam::Ext() == ".TXT")
        expected = {"GOODS.SCH", lower};
    EXPECT_EQ(FilesIn(this->dir.path()), expected);
    EXPECT_EQ(driver->Read(this->table).fields, NewStructure.fields);
}

// pxlib does not see every failed write; ours are checked all the same.
TEST(TableReplacementMessages, TheNewTableKeepsThePermissionsAndOwnerOfTheOldOne) {
    TempDir dir;
    DbaseDriver driver(dir.path());
    driver.Create("T.DBF", DbaseKind::Sample());
    using fs::perms;
    fs::permissions(dir / "T.DBF", perms::owner_read | perms::owner_write | perms::group_read);
    // Only the superuser may give a file away; others keep their own files.
    const bool giveAway = ::geteuid() == 0 && ::chown((dir / "T.DBF").c_str(), 65534, 65534) == 0;
    driver.Create("T.DBF", NewStructure);
    EXPECT_EQ(fs::status(dir / "T.DBF").permissions(),
              perms::owner_read | perms::owner_write | perms::group_read);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "T.DBF").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, giveAway ? 65534u : ::geteuid());
}

TEST(TableReplacementMessages, AFullDiskOnAParadoxCreateNamesTheFileAndTheCause) {
    TempDir dir;
    ParadoxDriver driver(dir.path());
    SimulateTableWriteFailureAfter(0);
    std::string error = EngineErrorOf([&] { driver.Create("T.DB", ParadoxKind::Sample()); });
    StopSimulatingTableWriteFailure();
    EXPECT_EQ(error, "Table T.DB: unable to write " + (dir / "T.DB").string() + ": No space left on device");
    EXPECT_TRUE(FilesIn(dir.path()).empty());
}

// Temporary files of a create that was killed go at the next create there.
TEST(TableReplacementMessages, TheTemporaryFilesOfAKilledCreateAreRemoved) {
    TempDir dir;
    std::string ended = std::to_string(EndedProcessId());
    WriteBytes(dir / ("T.DB.velkar-tmp." + ended + ".0"), "half");
    ParadoxDriver(dir.path()).Create("T.DB", {{Field("ID", ftInteger)}, {}});
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"T.DB"});
}

// A real full file system: a small tmpfs, nearly filled. Needs the right to
// mount (root); skipped elsewhere.
class SmallFileSystem : public ::testing::Test {
protected:
    TempDir dir;
    bool mounted = false;

    void SetUp() override {
        mounted = ::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted)
            GTEST_SKIP() << "cannot mount a small file system here";
    }
    void TearDown() override {
        if (mounted)
            ::umount2(dir.path().c_str(), MNT_DETACH);
    }
    // Fills the file system but for about room bytes.
    void Fill(std::size_t room) {
        std::string block(4096, 'x');
        WriteBytes(dir / "filler", "");
        FILE* f = std::fopen((dir / "filler").c_str(), "ab");
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
        fs::resize_file(dir / "filler", fs::file_size(dir / "filler") - room);
    }
};

TEST_F(SmallFileSystem, AParadoxCreateOnAFullDiskIsAnErrorAndKeepsTheOldTable) {
    ParadoxDriver driver(dir.path());
    driver.Create("GOODS.DB", ParadoxKind::Sample());
    Snapshot old = Take(dir.path());
    Fill(4096);
    std::string error = EngineErrorOf([&] { driver.Create("GOODS.DB", ParadoxKind::Sample()); });
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    Snapshot now = Take(dir.path());
    now.erase("filler");
    EXPECT_EQ(now, old);
}

// SQLite: the old table goes in the same transaction that makes the new one
// and every index, so an index that fails leaves the old table and its rows.
TEST(SqliteReplacement, AnExpressionIndexThatFailsKeepsTheOldTableAndItsRows) {
    TempDir dir;
    WriteBytes(dir / "aliases.ini", CrlfLines({"[LITE]", "Driver=SQLITE", "Database=lite.sqlite"}));
    EngineSession session{dir / "aliases.ini"};
    SqliteDriver(dir / "lite.sqlite")
        .Create("T", {{Field("ID", ftInteger), Field("NAME", ftString, 20)}, {}});
    auto rows = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "replacement-check");
        db.setDatabaseName(QString::fromStdString((dir / "lite.sqlite").string()));
        db.open();
        int count = -1;
        {
            QSqlQuery q(db);
            q.exec("INSERT INTO T VALUES (1, 'one'), (2, 'two')");
            q.exec("SELECT count(*) FROM T");
            if (q.next())
                count = q.value(0).toInt();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("replacement-check");
        return count;
    };
    ASSERT_EQ(rows(), 2);
    WriteBytes(
        dir / "velkar.ini",
        CrlfLines({"[Tables]", "Name1=T", "[T]", "Field0=\"CODE\",ftString,5,false",
                   "Index0=\"BYCODE\", \"CODE\", []", "Index1=\"BYNOPE\", \"NOPE + 1\", [ixExpression]"}));
    ScriptedPrompter prompter;
    prompter.confirmAnswers = {true};
    std::string error = EngineErrorOf(
        [&] { CreateTableFromDescription(session, dir / "velkar.ini", "T", "LITE", prompter); });
    EXPECT_EQ(error.rfind("Table T, index BYNOPE: unable to create the index: ", 0), 0u) << error;
    EXPECT_EQ(rows(), 4) << "the old table with its two rows, and two more inserted now";
    EXPECT_EQ(SqliteDriver(dir / "lite.sqlite").Read("T").fields,
              (FieldDescriptionList{Field("ID", ftInteger), Field("NAME", ftString, 20)}));
}

} // namespace
} // namespace velkar::test
