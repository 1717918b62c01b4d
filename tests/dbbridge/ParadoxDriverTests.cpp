#include <gtest/gtest.h>

#include "DriverKinds.h"
#include "EngineError.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

class ParadoxDriverTest : public ::testing::Test {
protected:
    TempDir dir;
    ParadoxDriver driver{dir.path()};

    std::string Refusal(const TableStructure& s) {
        try {
            driver.Create("T.DB", s);
        } catch (const EngineError& e) {
            EXPECT_TRUE(fs::is_empty(dir.path())) << "a refused create must write nothing";
            return e.what();
        }
        return "no refusal";
    }
};

struct RefusalCase {
    const char* name;
    TableStructure structure;
    const char* message;
};

TEST_F(ParadoxDriverTest, RefusesWhatPxlibCannotWriteFaithfully) {
    const RefusalCase cases[] = {
        {"word type",
         {{Field("W", ftWord)}, {}},
         "Table T.DB, field W: a Paradox table has no field type ftWord"},
        {"required flag",
         {{Field("ID", ftInteger, 0, true)}, {}},
         "Table T.DB, field ID: required fields of Paradox tables (.VAL) are not supported; mark the field "
         "as not "
         "required"},
        {"size of a fixed type",
         {{Field("ID", ftInteger, 4)}, {}},
         "Table T.DB, field ID: ftInteger has no size in a Paradox table; give 0, not 4"},
        {"alpha without size",
         {{Field("NAME", ftString, 0)}, {}},
         "Table T.DB, field NAME: an alpha field (ftString) of a Paradox table needs a size from 1 to 255, "
         "not 0"},
        {"memo leader too long",
         {{Field("NOTE", ftMemo, 241)}, {}},
         "Table T.DB, field NOTE: a memo field (ftMemo) of a Paradox table needs a size from 1 to 240, not "
         "241"},
        {"long field name",
         {{Field("ABCDEFGHIJKLMNOPQRSTUVWXYZ", ftInteger)}, {}},
         "Table T.DB, field ABCDEFGHIJKLMNOPQRSTUVWXYZ: a field name of a Paradox table has at most 25 "
         "characters"},
        {"secondary index",
         {{Field("ID", ftInteger), Field("NAME", ftString, 5)}, {Index("BYNAME", "NAME", 0)}},
         "Table T.DB, index BYNAME: secondary indexes of Paradox tables (.Xnn/.Ynn) are not supported"},
        {"key not on the first fields",
         {{Field("ID", ftInteger), Field("NAME", ftString, 5)}, {Index("", "NAME", PrimaryUnique)}},
         "Table T.DB, primary index: the primary index of a Paradox table holds the first fields of the "
         "table in "
         "their order (ID)"},
        {"named primary index",
         {{Field("ID", ftInteger)}, {Index("PK", "ID", PrimaryUnique)}},
         "Table T.DB, index PK: the primary index of a Paradox table has no name"},
        {"descending key",
         {{Field("ID", ftInteger)}, {Index("", "ID", PrimaryUnique | OptionBit(ixDescending))}},
         "Table T.DB, primary index: the primary index of a Paradox table is ascending and case-sensitive, "
         "on "
         "fields, not an expression"},
        {"memo in the key",
         {{Field("NOTE", ftMemo, 10)}, {Index("", "NOTE", PrimaryUnique)}},
         "Table T.DB, primary index: a memo or binary field (NOTE) cannot be part of the primary index of a "
         "Paradox table"},
        {"index on a missing field",
         {{Field("ID", ftInteger)}, {Index("", "CODE", PrimaryUnique)}},
         "Table T.DB, primary index: the table has no field CODE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.structure), c.message) << c.name;
}

TEST_F(ParadoxDriverTest, KeyOfSeveralFieldsIsKeptInTheHeaderAndThePxFile) {
    TableStructure s{{Field("A", ftString, 3), Field("B", ftSmallint), Field("C", ftDate)},
                     {Index("", "A;B", PrimaryUnique)}};
    driver.Create("KEYED.DB", s);
    EXPECT_TRUE(fs::exists(dir / "KEYED.PX"));
    EXPECT_FALSE(fs::exists(dir / "KEYED.MB")) << "no memo fields, no memo file";
    EXPECT_EQ(driver.Read("KEYED.DB").indexes, s.indexes);
}

TEST_F(ParadoxDriverTest, ReplacingATableRemovesFilesThatBelongedToTheOldOne) {
    driver.Create("OLD.DB",
                  {{Field("ID", ftInteger), Field("NOTE", ftMemo, 10)}, {Index("", "ID", PrimaryUnique)}});
    WriteBytes(dir / "old.x02", "stale secondary index");
    WriteBytes(dir / "OLD.DBF", "another table");
    driver.Create("OLD.DB", {{Field("ID", ftInteger)}, {}});
    EXPECT_FALSE(fs::exists(dir / "OLD.PX"));
    EXPECT_FALSE(fs::exists(dir / "OLD.MB"));
    EXPECT_FALSE(fs::exists(dir / "old.x02"));
    EXPECT_TRUE(fs::exists(dir / "OLD.DBF")) << "a table of another kind is not a companion file";
    EXPECT_TRUE(driver.Read("OLD.DB").indexes.empty());
}

TEST_F(ParadoxDriverTest, ReadsTheStructureWithoutTouchingTheMemoFile) {
    driver.Create("MEMO.DB", {{Field("ID", ftInteger), Field("NOTE", ftMemo, 10)}, {}});
    ASSERT_TRUE(fs::exists(dir / "MEMO.MB"));
    // A damaged memo file must not matter when only the structure is read.
    WriteBytes(dir / "MEMO.MB", std::string(3000, '\xFF'));
    EXPECT_EQ(driver.Read("MEMO.DB").fields.size(), 2u);
}

TEST_F(ParadoxDriverTest, SecondaryIndexesItCannotReadAreAnErrorNotASilentDrop) {
    driver.Create("CUST.DB",
                  {{Field("ID", ftInteger), Field("NAME", ftString, 10)}, {Index("", "ID", PrimaryUnique)}});
    WriteBytes(dir / "Cust.X02", "a secondary index");
    WriteBytes(dir / "Cust.Y02", "a secondary index");
    try {
        driver.Read("CUST.DB");
        FAIL() << "no error";
    } catch (const EngineError& e) {
        std::string message = e.what();
        EXPECT_TRUE(message == "Table CUST.DB: its secondary indexes (Cust.X02 and others) cannot be read" ||
                    message == "Table CUST.DB: its secondary indexes (Cust.Y02 and others) cannot be read")
            << message;
    }
}

TEST_F(ParadoxDriverTest, AFileThatIsNoParadoxTableIsAnErrorNamingIt) {
    driver.Create("GOOD.DB", {{Field("ID", ftInteger), Field("NAME", ftString, 10)}, {}});
    std::string header = ReadBytes(dir / "GOOD.DB");
    header[0x21] = char(200); // the field count of a damaged header
    WriteBytes(dir / "MANY.DB", header);
    WriteBytes(dir / "JUNK.DB", "not a table at all");
    WriteBytes(dir / "EMPTY.DB", "");
    for (const char* table : {"JUNK.DB", "EMPTY.DB", "MANY.DB"}) {
        try {
            driver.Read(table);
            ADD_FAILURE() << table << ": no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(
                          std::string("Table ") + table + ": not a Paradox table that can be read: ", 0),
                      0u)
                << e.what();
        }
    }
}

// Headers pxlib 0.6.8 would trust to its harm (a division by zero, minutes of
// reading, a loop without end) are refused before pxlib opens the file.
struct DamagedHeaderCase {
    const char* name;
    std::size_t at;      // where the damage goes in the header of a good table
    std::string bytes;   // what is written there
    std::string tail;    // appended to the file
    const char* problem; // the message after "not a Paradox table that can be read: "
};

TEST_F(ParadoxDriverTest, HeadersPxlibWouldTrustToItsHarmAreRefusedFirst) {
    driver.Create("GOOD.DB", {{Field("ID", ftInteger), Field("NAME", ftString, 10)}, {}});
    const std::string good = ReadBytes(dir / "GOOD.DB");
    // Block 1 right after the 2 KB header, whose head names itself as the next block.
    std::string selfLinkedBlock = std::string("\x01\x00\x00\x00\x00\x00", 6) + std::string(2042, '\0');
    const DamagedHeaderCase cases[] = {
        {"record length 0", 0x00, std::string(2, '\0'), "", "the header gives a record length of 0"},
        {"header longer than the file", 0x02, std::string("\x00\x10", 2), "",
         "the file is shorter than its header"},
        {"no fields", 0x21, std::string(2, '\0'), "", "the header gives 0 fields (a table has 1 to 255)"},
        {"too many fields", 0x21, std::string("\x00\x01", 2), "",
         "the header gives 256 fields (a table has 1 to 255)"},
        {"block size 0", 0x05, std::string(1, '\0'), "", "the header gives a block size of 0 KB"},
        {"block size 64 KB", 0x05, "@", "", "the header gives a block size of 64 KB"},
        {"data blocks in a loop", 0x0C, std::string("\x01\x00\x01\x00", 4), selfLinkedBlock,
         "its chain of data blocks comes back to block 1"},
        {"first data block beyond the file", 0x0C, std::string("\x01\x00\x02\x00", 4), selfLinkedBlock,
         "its data block 2 lies beyond the end of the file"},
        {"first data block not among the counted ones", 0x0C, std::string("\x00\x00\x01\x00", 4),
         std::string(2048, '\0'), "its data block 1 is not one of its 0 blocks"},
        {"more blocks counted than the file holds", 0x0C, std::string("\x05\x00\x01\x00", 4),
         std::string(2048, '\0'), "the header gives 5 blocks of 2 KB, more than the file holds"},
    };
    for (const auto& c : cases) {
        std::string damaged = good;
        damaged.replace(c.at, c.bytes.size(), c.bytes);
        if (c.at == 0x0C)
            damaged[0x05] = 2; // 2 KB blocks, as the appended block is long
        WriteBytes(dir / "BAD.DB", damaged + c.tail);
        try {
            driver.Read("BAD.DB");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.what(),
                      std::string("Table BAD.DB: not a Paradox table that can be read: ") + c.problem)
                << c.name;
        }
    }
}

// Found by the fuzz target: 250 bytes whose header claims 32,786 fields and
// a 2 KB header kept pxlib reading for most of a minute; a first data block
// far beyond the end of the file kept it following a chain of whatever its
// buffer held, for ever; so did a header counting 256 blocks of 16 KB in a
// file of 2,125 bytes, and one naming block 1 of no blocks, cut short.
TEST_F(ParadoxDriverTest, FilesFoundByTheFuzzTargetAreRefusedAtOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"paradox_32786_fields_header_cut_short.DB", "the file is shorter than its header"},
        {"paradox_first_block_beyond_the_file.DB", "its data block 24640 lies beyond the end of the file"},
        {"paradox_256_blocks_in_2125_bytes.DB", "its data block 1 lies beyond the end of the file"},
        {"paradox_first_of_no_blocks.DB", "its data block 1 lies beyond the end of the file"},
    };
    for (const auto& [fixture, problem] : cases) {
        fs::copy_file(fs::path(VELKAR_DATA_DIR) / fixture, dir / "FOUND.DB",
                      fs::copy_options::overwrite_existing);
        try {
            driver.Read("FOUND.DB");
            ADD_FAILURE() << fixture << ": no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.what(),
                      std::string("Table FOUND.DB: not a Paradox table that can be read: ") + problem)
                << fixture;
        }
    }
}

} // namespace
} // namespace velkar::test
