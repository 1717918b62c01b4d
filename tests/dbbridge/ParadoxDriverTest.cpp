#include <gtest/gtest.h>

#include "DriverKinds.h"
#include "EngineError.h"
#include "LegacySamples.h"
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

TEST_F(ParadoxDriverTest, SecondaryIndexesThatCannotBeReadAreAnErrorNotASilentDrop) {
    driver.Create("CUST.DB",
                  {{Field("ID", ftInteger), Field("NAME", ftString, 10)}, {Index("", "ID", PrimaryUnique)}});
    WriteBytes(dir / "Cust.X02", "a secondary index");
    WriteBytes(dir / "Cust.Y02", "a secondary index");
    EXPECT_EQ(
        ReadRefusal(driver, "CUST.DB"),
        "Table CUST.DB: its secondary index Cust.X02 cannot be read: the file is shorter than its header");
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

// A damaged header is refused, naming what is wrong with it.
struct DamagedHeaderCase {
    const char* name;
    std::size_t at;      // where the damage goes in the header of a good table
    std::string bytes;   // what is written there
    const char* problem; // the message after "not a Paradox table that can be read: "
};

TEST_F(ParadoxDriverTest, DamagedHeadersAreRefusedNamingWhatIsWrong) {
    driver.Create("GOOD.DB", {{Field("ID", ftInteger), Field("NAME", ftString, 10)}, {}});
    const std::string good = ReadBytes(dir / "GOOD.DB");
    const DamagedHeaderCase cases[] = {
        {"record length 0", 0x00, std::string(2, '\0'), "the header gives a record length of 0"},
        {"record length not that of the fields", 0x00, std::string("\x0F\x00", 2),
         "its fields take 14 bytes, but the header gives a record length of 15"},
        {"header longer than the file", 0x02, std::string("\x00\x10", 2),
         "the file is shorter than its header"},
        {"no fields", 0x21, std::string(2, '\0'), "the header gives 0 fields (a table has 1 to 255)"},
        {"too many fields", 0x21, std::string("\x00\x01", 2),
         "the header gives 256 fields (a table has 1 to 255)"},
        {"block size 0", 0x05, std::string(1, '\0'), "the header gives a block size of 0 KB"},
        {"block size 64 KB", 0x05, "@", "the header gives a block size of 64 KB"},
        {"unknown file type", 0x04, "\x09", "the header gives an unknown file type 9"},
        {"an index file", 0x04, "\x01", "it is an index file"},
    };
    for (const auto& c : cases) {
        std::string damaged = good;
        damaged.replace(c.at, c.bytes.size(), c.bytes);
        WriteBytes(dir / "BAD.DB", damaged);
        EXPECT_EQ(ReadRefusal(driver, "BAD.DB"),
                  std::string("Table BAD.DB: not a Paradox table that can be read: ") + c.problem)
            << c.name;
    }
}

// Describing reads the header alone: data blocks that pxlib would follow
// for ever, or that the file cuts short, do not stop it.
TEST_F(ParadoxDriverTest, DamagedDataBlocksDoNotStopADescribe) {
    driver.Create("GOOD.DB", {{Field("ID", ftInteger), Field("NAME", ftString, 10)}, {}});
    std::string header = ReadBytes(dir / "GOOD.DB");
    header[0x05] = 2; // 2 KB blocks
    const std::string selfLinkedBlock = std::string("\x01\x00\x00\x00\x00\x00", 6) + std::string(2042, '\0');
    const struct {
        const char* name;
        std::string counts; // block count and first block, at 0x0C
        std::string tail;
    } cases[] = {
        {"data blocks in a loop", std::string("\x01\x00\x01\x00", 4), selfLinkedBlock},
        {"first data block beyond the file", std::string("\x01\x00\x02\x00", 4), selfLinkedBlock},
        {"more blocks counted than the file holds", std::string("\x05\x00\x01\x00", 4),
         std::string(2048, '\0')},
        {"the free tail of the last block cut short", std::string("\x01\x00\x01\x00", 4),
         std::string(100, '\0')},
    };
    for (const auto& c : cases) {
        std::string table = header;
        table.replace(0x0C, 4, c.counts);
        WriteBytes(dir / "BLOCKS.DB", table + c.tail);
        EXPECT_EQ(driver.Read("BLOCKS.DB").fields,
                  (FieldDescriptionList{Field("ID", ftInteger), Field("NAME", ftString, 10)}))
            << c.name;
    }
}

// Found by the fuzz target when pxlib read the tables: 250 bytes whose header
// claims 32,786 fields and a 2 KB header; a first data block far beyond the
// end of the file; a header counting 256 blocks of 16 KB in a file of 2,125
// bytes, and one naming block 1 of no blocks, cut short. Their headers are
// damaged too, and each is refused for what is wrong in its header.
TEST_F(ParadoxDriverTest, FilesFoundByTheFuzzTargetAreAnsweredAtOnce) {
    // The damage sets the header's password mark too.
    const std::string Encrypted =
        " (the table is encrypted: only what its header keeps can be read without its password)";
    const std::pair<const char*, std::string> cases[] = {
        {"paradox_32786_fields_header_cut_short.DB",
         "Table FOUND.DB: not a Paradox table that can be read: the file is shorter than its header"},
        {"paradox_first_block_beyond_the_file.DB",
         "Table FOUND.DB: not a Paradox table that can be read: field 1 has no name"},
        {"paradox_256_blocks_in_2125_bytes.DB", "Table FOUND.DB: not a Paradox table that can be read: its "
                                                "fields take 1134 bytes, but the header gives a "
                                                "record length of 168" +
                                                    Encrypted},
        {"paradox_first_of_no_blocks.DB", "Table FOUND.DB: not a Paradox table that can be read: its fields "
                                          "take 100 bytes, but the header gives a "
                                          "record length of 168" +
                                              Encrypted},
    };
    for (const auto& [fixture, outcome] : cases) {
        fs::copy_file(fs::path(VELKAR_DATA_DIR) / fixture, dir / "FOUND.DB",
                      fs::copy_options::overwrite_existing);
        EXPECT_EQ(ReadRefusal(driver, "FOUND.DB"), outcome) << fixture;
    }
}

} // namespace
} // namespace velkar::test
