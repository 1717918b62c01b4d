/*
 * Checks how the dBASE driver turns the tags of .CDX and .MDX index files into index definitions
 * and warnings. WriteTable makes a table header that says an index file goes with it, CdxBytes or
 * MdxBytes builds that file from a list of tags, and the driver reads the two together. Several
 * tests then change single bytes at fixed offsets, so they depend on the page layout those
 * builders produce. The last test reads sample tables in place of built ones.
 */
#include <gtest/gtest.h>

#include "DbfFixtures.h"
#include "DriverKinds.h"
#include "IndexFixtures.h"
#include "LegacySamples.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

constexpr IndexOptionSet Unique = OptionBit(ixUnique);
constexpr IndexOptionSet Descending = OptionBit(ixDescending);
constexpr IndexOptionSet Expression = OptionBit(ixExpression);

// Each entry gives the name, the key and the filter, then whether the tag is unique and whether it
// is descending. The keys cover a plain field, a list of character fields joined by +, a function
// call, a filtered key and a sum of numbers.
const std::vector<FixtureTag> Tags = {
    {"BYNAME", "NAME", "", false, false},       {"BYBOTH", "name + CITY", "", true, false},
    {"UPNAME", "UPPER(NAME)", "", false, true}, {"LIVE", "CODE", ".NOT.DELETED()", true, false},
    {"TOTAL", "YEAR+QTY", "", false, false}, // a sum of numbers, no list of fields
};

class DbfIndexTagsTest : public ::testing::Test {
protected:
    TempDir dir;
    DbaseDriver driver{dir.path()};

    // Writes only the header, with no rows. The flag 0x01 announces an index file, which the test
    // must write itself under the same base name. The version decides which kind is looked for:
    // the tests pair 0x30 with .CDX and 0x8B with .MDX.
    void WriteTable(const std::string& name, unsigned version) {
        WriteBytes(
            dir / name,
            DbfBytes(
                version,
                {{"NAME", 'C', 20}, {"CODE", 'N', 9}, {"CITY", 'C', 10}, {"YEAR", 'N', 4}, {"QTY", 'N', 4}},
                0x01));
    }
};

TEST_F(DbfIndexTagsTest, CdxTagsBecomeIndexesOnFieldsOrExpressions) {
    WriteTable("GOODS.DBF", 0x30);
    WriteBytes(dir / "GOODS.CDX", CdxBytes(Tags));
    TableStructure s = driver.Read("GOODS.DBF");
    // The key "name + CITY" becomes the list NAME;CITY, with the table's spelling of the names.
    // YEAR+QTY looks alike, but both fields are numeric, so + adds them and the key has to stay an
    // expression.
    EXPECT_EQ(s.indexes,
              (IndexDefList{Index("BYNAME", "NAME", 0), Index("BYBOTH", "NAME;CITY", Unique),
                            Index("UPNAME", "UPPER(NAME)", Expression | Descending),
                            Index("LIVE", "CODE", Unique), Index("TOTAL", "YEAR+QTY", Expression)}));
    EXPECT_EQ(s.warnings,
              std::vector<std::string>{"Table GOODS.DBF, index LIVE: its filter FOR .NOT.DELETED() is "
                                       "not part of a description; the index is described without it"});
}

// A candidate key (the table's key tag) admits no two rows with one key.
TEST_F(DbfIndexTagsTest, CdxCandidateKeysAreUnique) {
    WriteTable("GOODS.DBF", 0x30);
    std::string bytes = CdxBytes({{"ID", "CODE", "", false, false}, {"BYNAME", "NAME", "", false, false}});
    // The header of the first tag starts here and its byte 14 holds the option bits. The tag was
    // built as not unique, so the Unique expected below can come only from the bit 0x04 set here.
    const std::size_t firstTag = 1536;
    bytes[firstTag + 14] = char(0x60 | 0x04);
    WriteBytes(dir / "GOODS.CDX", bytes);
    EXPECT_EQ(driver.Read("GOODS.DBF").indexes,
              (IndexDefList{Index("ID", "CODE", Unique), Index("BYNAME", "NAME", 0)}));
}

// Many tags make the tag list a tree: an interior root page points to leaves.
TEST_F(DbfIndexTagsTest, CdxTagListsWithAnInteriorRootAreFollowed) {
    WriteTable("GOODS.DBF", 0x30);
    std::string bytes = CdxBytes(Tags);
    // The new page goes at the end of the file, so the pages already there keep their offsets and
    // the old leaf at 1024 can serve as its child.
    const std::size_t root = bytes.size();
    bytes += std::string(512, '\0');
    PutLe(bytes, root, 1, 2); // root, not a leaf
    PutLe(bytes, root + 2, 1, 2);
    PutLe(bytes, root + 4, 0xFFFFFFFF, 4);
    PutLe(bytes, root + 8, 0xFFFFFFFF, 4);
    bytes.replace(root + 12, 10, "UPNAME    ");                        // the highest key below
    // The entry is a key of 10 bytes, then a record number and a child page of 4 bytes each, both
    // with the high byte first: 00 00 04 00 is 1024. The other numbers set in this test through
    // PutLe have the low byte first.
    bytes.replace(root + 22, 8, std::string("\0\0\0\0\0\0\x04\0", 8)); // record 0, child page 1024
    // The first four bytes of the file say where the root of the tag list is. Until they change,
    // the new page is not part of the tree.
    PutLe(bytes, 0, std::uint32_t(root), 4);
    WriteBytes(dir / "GOODS.CDX", bytes);
    EXPECT_EQ(driver.Read("GOODS.DBF").indexes.size(), Tags.size());
    // The child page number sits at 22 + 4 = 26. Only its two low bytes are filled in afterwards,
    // which is enough while the root lies below 65536. Without a check for pages already read, the
    // driver would follow this child for ever.
    PutLe(bytes, root + 26, 0, 4);
    bytes[root + 26 + 2] = char(root >> 8); // the root as its own child, high byte first
    bytes[root + 26 + 3] = char(root & 0xFF);
    WriteBytes(dir / "GOODS.CDX", bytes);
    EXPECT_EQ(
        ReadRefusal(driver, "GOODS.DBF"),
        "Table GOODS.DBF: its index file GOODS.CDX cannot be read: its tag list comes back to a page it has "
        "read");
}

TEST_F(DbfIndexTagsTest, MdxTagsBecomeIndexesOnFieldsOrExpressions) {
    WriteTable("GOODS.DBF", 0x8B);
    WriteBytes(dir / "GOODS.MDX", MdxBytes(Tags));
    // The same tags must give the same definitions from either kind of index file. Only the
    // indexes are compared here, not the warnings.
    EXPECT_EQ(driver.Read("GOODS.DBF").indexes,
              (IndexDefList{Index("BYNAME", "NAME", 0), Index("BYBOTH", "NAME;CITY", Unique),
                            Index("UPNAME", "UPPER(NAME)", Expression | Descending),
                            Index("LIVE", "CODE", Unique), Index("TOTAL", "YEAR+QTY", Expression)}));
}

// A filter that cannot be read must not pass for an index of every row.
TEST_F(DbfIndexTagsTest, FiltersThatCannotBeReadAreSaidToLeaveRowsOut) {
    const std::vector<FixtureTag> tags = {{"BYNAME", "NAME", "", false, false},
                                          {"BYCODE", "CODE", "", false, false}};
    const std::string leftOut = " a filter (FOR) that cannot be read: the index may hold only some of the "
                                "table's rows, and is described as if it held them all";
    WriteTable("GOODS.DBF", 0x30);
    std::string cdx = CdxBytes(tags);
    // The bit 0x08 says that there is a filter, but the tag was built without its text. The driver
    // can then only warn that rows may be left out.
    cdx[1536 + 14] = char(0x60 | 0x08); // a filter marked, its text empty
    WriteBytes(dir / "GOODS.CDX", cdx);
    EXPECT_EQ(driver.Read("GOODS.DBF").warnings,
              std::vector<std::string>{"Table GOODS.DBF, index BYNAME: it has" + leftOut});

    WriteTable("STOCK.DBF", 0x8B);
    std::string mdx = MdxBytes(tags);
    // The header of the second tag, BYCODE, starts at 3072, so the warning at the end must name
    // BYCODE and not BYNAME.
    const std::size_t secondTag = 512 * 6;
    mdx[secondTag + 246] = 1; // set in every tag: no sign of a filter
    WriteBytes(dir / "STOCK.MDX", mdx);
    EXPECT_TRUE(driver.Read("STOCK.DBF").warnings.empty());
    // The text is 8 characters long and replaces 8 bytes, so nothing after it moves. It is a
    // weaker sign than the .CDX bit, and the warning says that the file may keep a filter, not
    // that it has one.
    mdx.replace(secondTag + 762, 8, "CODE > 0"); // text where the published layout says nothing
    WriteBytes(dir / "STOCK.MDX", mdx);
    EXPECT_EQ(driver.Read("STOCK.DBF").warnings,
              std::vector<std::string>{"Table STOCK.DBF, index BYCODE: its index file STOCK.MDX may keep" +
                                       leftOut});
}

TEST_F(DbfIndexTagsTest, DamagedIndexFilesAreRefusedNamingTheFile) {
    std::string loop = CdxBytes(Tags);
    PutLe(loop, 0, 0, 4); // the tag list's root is the header page
    std::string outside = CdxBytes(Tags);
    PutLe(outside, 1024 + 24, 0x0400FFFF, 4); // a tag header beyond the file
    std::string notCompound = CdxBytes(Tags);
    // 0x20 lacks the bit 0x40 that is part of the 0x60 used in the tests above, so the file no
    // longer counts as compound.
    notCompound[14] = 0x20;
    std::string tooManyTags = MdxBytes(Tags);
    // A .MDX file has room for 47 tags, so a count of 48 shows that this is no header of one.
    tooManyTags[28] = 48;
    // The last case cuts the file at 2500 bytes, which leaves the first tag readable and loses the
    // header of the second, BYBOTH.
    const struct {
        const char* ext;
        std::string bytes;
        const char* message;
    } cases[] = {
        {".CDX", "short", "the file is shorter than its header"},
        {".CDX", loop, "a page of its tag list lies outside the file"},
        {".CDX", outside, "the header of its tag BYNAME lies outside the file"},
        {".CDX", notCompound, "it is not a compound index"},
        {".MDX", tooManyTags, "its header is not that of a multiple index file"},
        {".MDX", MdxBytes(Tags).substr(0, 2500), "the header of its tag BYBOTH lies outside the file"},
    };
    for (const auto& c : cases) {
        // All cases share the table name T, so both index files are removed first. Otherwise a
        // case could meet the index file of the one before it.
        fs::remove(dir / "T.CDX");
        fs::remove(dir / "T.MDX");
        WriteTable("T.DBF", std::string(c.ext) == ".CDX" ? 0x30 : 0x8B);
        WriteBytes(dir / (std::string("T") + c.ext), c.bytes);
        EXPECT_EQ(ReadRefusal(driver, "T.DBF"),
                  std::string("Table T.DBF: its index file T") + c.ext + " cannot be read: " + c.message);
    }
}

TEST(LegacyIndexTagsTest, TagsOfSampleTables) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    TableStructure fox =
        DbaseDriver(LegacySamples() / "dbase/gh-luads-php-xbase/tests_Resources_foxpro").Read("issue115.dbf");
    EXPECT_EQ(fox.indexes, (IndexDefList{Index("COD", "COD", Unique), Index("DENUMIRE", "DENUMIRE", 0)}))
        << "COD is the table's candidate key";
    EXPECT_EQ(fox.warnings, std::vector<std::string>{"Table issue115.dbf, index COD: its filter FOR "
                                                     ".NOT.DELETED() is not part of a description; the index "
                                                     "is described without it"});
    const fs::path lazarus = "dbase/deb-lazarus-src-2.2/usr_lib_lazarus_2.2.6_examples_address_book";
    // This real .MDX has no filter, so the empty list of warnings guards against taking ordinary
    // bytes of a tag header for one.
    TableStructure dbase = DbaseDriver(LegacySamples() / lazarus).Read("mybook2.dbf");
    EXPECT_EQ(dbase.indexes, (IndexDefList{Index("LASTNAME", "LASTNAME", 0)}));
    EXPECT_TRUE(dbase.warnings.empty()) << "nothing in its tag header but the key";
}

} // namespace
} // namespace velkar::test
