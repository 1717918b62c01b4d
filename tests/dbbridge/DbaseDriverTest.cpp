/*
 * Runs the dBASE driver on real files in a temporary folder and checks both directions. Tables it
 * creates are read back by the driver itself or by a Python module, and tables made by Python or
 * damaged byte by byte are given to the driver to read. Tests that need a Python module skip
 * themselves when RunPython returns no output. Errors are compared with their whole text, so a new
 * wording in the driver needs the same change here. Each test gets its own folder and driver and
 * shares no files with the others.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "DriverKinds.h"
#include "EngineError.h"
#include "PythonOracle.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

class DbaseDriverTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir, because members are built in order of declaration and the driver takes
    // its path from dir.
    DbaseDriver driver{dir.path()};

    // Tries to create T.DBF and returns the text of the error. The check looks at the whole
    // folder, so it holds only while the test has made no other file there. If the driver accepts
    // a structure, T.DBF stays behind and the checks of later refusals fail as well.
    std::string Refusal(const TableStructure& s) {
        try {
            driver.Create("T.DBF", s);
        } catch (const EngineError& e) {
            EXPECT_TRUE(fs::is_empty(dir.path())) << "a refused create must write nothing";
            return e.what();
        }
        return "no refusal";
    }
};

TEST_F(DbaseDriverTest, DbfreadReadsOurTablesAsWeMeantThem) {
    // For ftBCD the size is the number of decimals and the precision is the width: size 2 with
    // precision 10 must come out as N 10 2 below. Types given without a width get the driver's
    // own, such as 9 digits for ftInteger and 4 for ftSmallint.
    driver.Create("GOODS.DBF",
                  {{Field("ID", ftInteger), Field("NAME", ftString, 30), Field(CyrCena, ftBCD, 2, false, 10),
                    Field("WEIGHT", ftFloat), Field("PAID", ftBoolean), Field("ADDED", ftDate),
                    Field("NOTE", ftMemo), Field("QTY", ftSmallint)},
                   {}});
    // The script finds the table by putting the table's name in place of its own file name in
    // sys.argv[0], so the table must lie in the folder passed as the last argument.
    auto out = RunPython("dbfread",
                         "t = dbfread.DBF(sys.argv[0].replace('oracle.py', 'GOODS.DBF'))\n"
                         "print(t.encoding, len(t))\n"
                         "for f in t.fields: print(f.name, f.type, f.length, f.decimal_count)\n",
                         dir.path());
    if (!out)
        GTEST_SKIP() << "python3-dbfread is not installed";
    // dbfread takes the encoding from the language byte of the header, so cp1251 shows that the
    // driver declares its code page. The output is UTF-8, hence two bytes for each Cyrillic
    // letter.
    EXPECT_EQ(*out, "cp1251 0\n"
                    "ID N 9 0\n"
                    "NAME C 30 0\n"
                    "\xD0\xA6\xD0\x95\xD0\x9D\xD0\x90 N 10 2\n" // ЦЕНА, decoded from Windows-1251
                    "WEIGHT F 20 4\n"
                    "PAID L 1 0\n"
                    "ADDED D 8 0\n"
                    "NOTE M 10 0\n"
                    "QTY N 4 0\n");
    // With no rows the memo file is just its header block of 512 bytes. It must exist all the
    // same, since a table with a memo field is opened together with it.
    EXPECT_EQ(ReadBytes(dir / "GOODS.DBT").size(), 512u);
}

TEST_F(DbaseDriverTest, ReadsATableWrittenByPythonDbf) {
    auto out =
        RunPython("dbf",
                  "t = dbf.Table(sys.argv[0].replace('oracle.py', 'made.dbf'),\n"
                  "    'NAME C(20); QTY N(6,0); PRICE N(10,2); OK L; DAY D; NOTE M', codepage='cp1251',\n"
                  "    dbf_type='db3')\n"
                  "t.open(dbf.READ_WRITE)\n"
                  "t.append(('bolt', 5, 1.25, True, None, 'long text'))\n"
                  "t.close()\n"
                  "print('ok')\n",
                  dir.path());
    if (!out)
        GTEST_SKIP() << "python3-dbf is not installed";
    ASSERT_EQ(*out, "ok\n");
    // The listing keeps the spelling on disk, while the read below finds the same file under
    // MADE.DBF.
    EXPECT_EQ(driver.ListTables(), std::vector<std::string>{"made.dbf"});
    // A whole number of width 6 is neither the width 9 written for ftInteger nor the width 4
    // written for ftSmallint, so QTY comes back as ftFloat with no decimals and precision 6.
    EXPECT_EQ(driver.Read("MADE.DBF").fields,
              (FieldDescriptionList{Field("NAME", ftString, 20), Field("QTY", ftFloat, 0, false, 6),
                                    Field("PRICE", ftFloat, 2, false, 10), Field("OK", ftBoolean),
                                    Field("DAY", ftDate), Field("NOTE", ftMemo)}));
}

TEST_F(DbaseDriverTest, NamesOfDosTablesAreReadAsWindows1251) {
    // The table declares code page 866, so the driver has to convert the field names: the bytes
    // expected below are those of Windows-1251, not those in the file.
    auto out = RunPython(
        "dbf",
        "t = dbf.Table(sys.argv[0].replace('oracle.py', 'dos.dbf'), '\u0426\u0415\u041d\u0410 N(8,2); "
        "\u0451\u0436 C(3)', codepage='cp866', dbf_type='db3')\n"
        "t.open(dbf.READ_WRITE)\nt.close()\nprint('ok')\n",
        dir.path());
    if (!out)
        GTEST_SKIP() << "python3-dbf is not installed";
    ASSERT_EQ(*out, "ok\n");
    FieldDescriptionList fields = driver.Read("DOS.DBF").fields;
    // An ASSERT, because the lines below index into the list and would run past its end if a field
    // were lost.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].FieldName, "\xF6\xE5\xED\xE0"); // цена: python's dbf writes names in lower case
    EXPECT_EQ(fields[1].FieldName, "\xB8\xE6");         // ёж
}

TEST_F(DbaseDriverTest, NumbersWithDecimalsReadAsFloatsWithTheirPrecision) {
    driver.Create("N.DBF", {{Field("PRICE", ftBCD, 2, false, 10), Field("WEIGHT", ftFloat),
                             Field("BIG", ftBCD, 0, false, 15)},
                            {}});
    // The type does not survive the trip: ftBCD comes back as ftFloat, with the decimals as size
    // and the width as precision. WEIGHT was given neither and returns with 4 and 20, the driver's
    // own layout for ftFloat.
    EXPECT_EQ(driver.Read("N.DBF").fields, (FieldDescriptionList{Field("PRICE", ftFloat, 2, false, 10),
                                                                 Field("WEIGHT", ftFloat, 4, false, 20),
                                                                 Field("BIG", ftFloat, 0, false, 15)}));
}

TEST_F(DbaseDriverTest, RefusesIndexesAndWhatTheHeaderCannotHold) {
    // Several cases sit just past a limit: size 255 where 254 is the most, 9 decimals where
    // precision 10 leaves room for 8, and a name of 11 characters where 10 fit. Precision 9
    // without decimals is refused for another reason: it is the layout of ftInteger, so the type
    // would change on reading.
    const struct {
        TableStructure structure;
        const char* message;
    } cases[] = {
        {{{Field("ID", ftInteger)}, {Index("", "ID", PrimaryUnique)}},
         "Table T.DBF, primary index: dBASE tables have no primary index"},
        {{{Field("ID", ftInteger)}, {Index("BYID", "ID", 0)}},
         "Table T.DBF, index BYID: the index tags of dBASE tables (.MDX) are not supported"},
        {{{Field("ID", ftInteger, 0, true)}, {}},
         "Table T.DBF, field ID: dBASE tables cannot mark a field as required; mark it as not required"},
        {{{Field("MONEY", ftCurrency)}, {}},
         "Table T.DBF, field MONEY: a dBASE table has no field type ftCurrency"},
        {{{Field("NAME", ftString, 255)}, {}},
         "Table T.DBF, field NAME: a character field (ftString) of a dBASE table needs a size from 1 to 254, "
         "not 255"},
        {{{Field("NOTE", ftMemo, 240)}, {}},
         "Table T.DBF, field NOTE: ftMemo has no size in a dBASE table; give 0, not 240"},
        {{{Field("P", ftBCD, 9, false, 10)}, {}},
         "Table T.DBF, field P: a dBASE number (ftBCD) has a precision from 1 to 20 and at most 15 decimals, "
         "two "
         "fewer than its precision; not precision 10 with 9 decimals"},
        {{{Field("P", ftBCD, 0, false, 9)}, {}},
         "Table T.DBF, field P: a whole dBASE number of precision 9 reads back as ftInteger; give that type "
         "or "
         "another precision"},
        {{{Field("ABCDEFGHIJK", ftInteger)}, {}},
         "Table T.DBF, field ABCDEFGHIJK: a field name of a dBASE table has at most 10 characters"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.structure), c.message);
}

TEST_F(DbaseDriverTest, IndexTagsAreReadOrAMissingIndexFileIsNamed) {
    driver.Create("TAGS.DBF", {{Field("ID", ftInteger)}, {}});
    std::string bytes = ReadBytes(dir / "TAGS.DBF");
    bytes[28] = 1; // the header's "has a production index" flag
    WriteBytes(dir / "TAGS.DBF", bytes);
    // The fields can still be read without the index file, so its absence costs a warning and not
    // the table.
    EXPECT_EQ(driver.Read("TAGS.DBF").warnings.size(), 1u) << "the flag without a .MDX is a warning";
    // A .MDX that exists but holds only zeros turns the warning into an error, since there is now
    // a file whose tags cannot be told.
    WriteBytes(dir / "TAGS.MDX", std::string(1024, '\0'));
    try {
        driver.Read("TAGS.DBF");
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "Table TAGS.DBF: its index file TAGS.MDX cannot be read: its header is not that "
                     "of a multiple index file");
    }
}

TEST_F(DbaseDriverTest, ADamagedHeaderIsAnErrorNamingTheTable) {
    driver.Create("GOOD.DBF", {{Field("ID", ftInteger)}, {}});
    const std::string good = ReadBytes(dir / "GOOD.DBF");
    std::string unnamed = good, noFields = good, cut = good;
    // The first field descriptor starts at byte 32 with the field's name, so a zero there makes
    // the name empty.
    unnamed[32] = '\0';
    noFields[8] = 33; // a header length that leaves no room for a field
    // The low byte of the header length becomes 255, which is more than this file of one field
    // holds.
    cut[8] = char(0xFF);
    driver.Create("PRICE.DBF", {{Field("ID", ftInteger), Field("PRICE", ftBCD, 2, false, 12)}, {}});
    std::string decimals = ReadBytes(dir / "PRICE.DBF"), asWide = decimals;
    // The second descriptor starts at 32 + 32 = 64, and its byte 17 is the count of decimals. The
    // message must say 255, so the byte has to be read as unsigned.
    decimals[64 + 17] = char(255); // N(12,255)
    asWide[64 + 17] = 12;          // N(12,12): no room for the point
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"SHORT.DBF", "\x03\x01\x02",
         "Table SHORT.DBF: not a dBASE table: the file is shorter than its header"},
        {"UNNAMED.DBF", unnamed, "Table UNNAMED.DBF: not a dBASE table: field 1 has no name"},
        {"NOFIELDS.DBF", noFields, "Table NOFIELDS.DBF: not a dBASE table: the header holds no field"},
        {"CUT.DBF", cut, "Table CUT.DBF: not a dBASE table: the header is cut short"},
        {"DECIMALS.DBF", decimals,
         "Table DECIMALS.DBF: not a dBASE table: field 2 is a number of width 12 with 255 decimals"},
        {"ASWIDE.DBF", asWide,
         "Table ASWIDE.DBF: not a dBASE table: field 2 is a number of width 12 with 12 decimals"},
    };
    // Each case has a file name of its own, which the message must repeat. ADD_FAILURE lets the
    // loop go on to the remaining cases, where FAIL would leave the test.
    for (const auto& c : cases) {
        WriteBytes(dir / c.file, c.bytes);
        try {
            driver.Read(c.file);
            ADD_FAILURE() << c.file << ": no error";
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
} // namespace velkar::test
