/*
 * Drives the text table driver over small .TXT and .SCH files in a temporary folder and compares
 * the outcome exactly: what is listed as a table, how schema lines turn into field descriptions,
 * which bytes a create writes, and how refusals are worded. Reading tests write the files by hand;
 * creating tests start from the empty folder, and those expecting an error go through Refusal.
 * Messages are compared whole, so a changed word in the driver fails here.
 */
#include <gtest/gtest.h>

#include "DriverKinds.h"
#include "EngineError.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so no test sees another's files. The folder is
// declared before the driver because members are built in that order and the driver needs its
// path.
class TextTableDriverTest : public ::testing::Test {
protected:
    TempDir dir;
    TextTableDriver driver{dir.path()};

    // Gives the text of the EngineError raised by creating T.TXT, or "no refusal" when the create
    // succeeds. The folder must be empty before the call, as the check in the handler looks at the
    // whole folder and not just at T.TXT.
    std::string Refusal(const TableStructure& s) {
        try {
            driver.Create("T.TXT", s);
        } catch (const EngineError& e) {
            EXPECT_TRUE(fs::is_empty(dir.path())) << "a refused create must write nothing";
            return e.what();
        }
        return "no refusal";
    }
};

TEST_F(TextTableDriverTest, ATextFileWithoutItsSchemaIsNoTable) {
    WriteBytes(dir / "NOTES.TXT", "just text\r\n");
    WriteBytes(dir / "DATA.txt", "\"1\",\"a\"\r\n");
    // The schema belongs to DATA.txt although both name and extension differ in case. The listing
    // then gives the name as the table file spells it, not as the schema does.
    WriteBytes(dir / "data.SCH", "[DATA]\r\nFILETYPE=VARYING\r\nField1=ID,LONGINT,11,00,00\r\n");
    EXPECT_EQ(driver.ListTables(), std::vector<std::string>{"DATA.txt"});
    EXPECT_FALSE(driver.Exists("NOTES.TXT"));
}

TEST_F(TextTableDriverTest, ReadsASchemaWrittenByHand) {
    WriteBytes(dir / "CUST.TXT", "");
    // Blanks around = and the commas, bare LF line ends and keys in mixed case must not matter to
    // the reader.
    WriteBytes(dir / "CUST.SCH", "[CUST]\nFILETYPE = FIXED\nCHARSET = ascii\n"
                                 "field1 = CUSTNO, Number, 20, 04, 00\n"
                                 "Field2 = NAME,Char,30,00,20\n"
                                 "FIELD3=PAID,BOOL,5,00,50\n"
                                 "FIELD4=PRICE,BCD,12,2,55\n");
    // The CHAR width 30 becomes the size, but a BCD field takes its decimals as size: 12,2 gives
    // size 2, with the width 12 as the last value. The widths 20 and 5 of the number and the
    // boolean are not carried over.
    EXPECT_EQ(driver.Read("CUST.TXT").fields,
              (FieldDescriptionList{Field("CUSTNO", ftFloat), Field("NAME", ftString, 30),
                                    Field("PAID", ftBoolean), Field("PRICE", ftBCD, 2, false, 12)}));
}

// A schema line the description could not say as it stands is refused,
// never described as another field (a width cut to 16 bits, "3O" as 3, an
// unknown type as ftUnknown), as the readers of dBASE and Paradox headers do.
TEST_F(TextTableDriverTest, ASchemaLineADescriptionCannotSayIsRefusedSayingWhich) {
    const struct {
        std::string line, message;
    } cases[] = {
        {"NAME,CHAR,70000,00,00",
         "Table T.TXT, field NAME: its width 70000 in the schema file is outside what a CHAR field of a text "
         "table has (1 to 255)"},
        {"NAME,CHAR,0,00,00", "Table T.TXT, field NAME: its width 0 in the schema file is outside what a "
                              "CHAR field of a text table "
                              "has (1 to 255)"},
        {"NAME,CHAR,3O,00,00",
         "Table T.TXT, field NAME: its width 3O in the schema file is not a whole number"},
        {"NAME,CHAR,-3,00,00",
         "Table T.TXT, field NAME: its width -3 in the schema file is not a whole number"},
        {"NAME,CHAR", "Table T.TXT, field NAME: its line in the schema file gives no width"},
        {"PRICE,BCD,12,40,00",
         "Table T.TXT, field PRICE: its decimals 40 in the schema file is outside what a BCD field of a text "
         "table has (0 to 32)"},
        {"ODD,BLOB,5,00,55", "Table T.TXT, field ODD: its type BLOB is not a field type of text tables"},
        {"ODD,\x01,5,00,55", "Table T.TXT, field ODD: its type \\x01 is not a field type of text tables"},
    };
    // An empty table file is enough, since the error has to come from the schema.
    WriteBytes(dir / "T.TXT", "");
    for (const auto& c : cases) {
        // Field1 is well formed in each round, so a refusal can only come from the case's line in
        // Field2.
        WriteBytes(dir / "T.SCH",
                   "[T]\r\nFILETYPE=VARYING\r\nField1=ID,LONGINT,11,00,00\r\nField2=" + c.line + "\r\n");
        try {
            driver.Read("T.TXT");
            // ADD_FAILURE goes on with the remaining lines, where FAIL would leave the test at the
            // first one.
            ADD_FAILURE() << c.line << " was read";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(TextTableDriverTest, WritesTheClassicSchemaLines) {
    driver.Create("CUST.TXT",
                  {{Field("ID", ftInteger), Field("NAME", ftString, 30), Field("PRICE", ftBCD, 2)}, {}});
    // The last number of a field line is the sum of the widths before it: ID is 11 wide, so NAME
    // starts at 11 and PRICE at 11 + 30 = 41. The size 2 of the BCD field comes out as decimals 02
    // beside a width of 20.
    EXPECT_EQ(
        ReadBytes(dir / "CUST.SCH"),
        CrlfLines({"[CUST]", "FILETYPE=VARYING", "CHARSET=ANSI", "DELIMITER=\"", "SEPARATOR=,",
                   "FIELD1=ID,LONGINT,11,00,00", "FIELD2=NAME,CHAR,30,00,11", "FIELD3=PRICE,BCD,20,02,41"}));
    EXPECT_EQ(ReadBytes(dir / "CUST.TXT"), "");
}

TEST_F(TextTableDriverTest, RefusesIndexesRequiredFlagsAndNamesTheSchemaCannotHold) {
    // Each structure breaks one rule only, so the expected message is the only one that fits.
    const struct {
        TableStructure structure;
        const char* message;
    } cases[] = {
        {{{Field("ID", ftInteger)}, {Index("", "ID", PrimaryUnique)}},
         "Table T.TXT, primary index: text tables have no indexes"},
        {{{Field("ID", ftInteger)}, {Index("BYID", "ID", 0)}},
         "Table T.TXT, index BYID: text tables have no indexes"},
        {{{Field("ID", ftInteger, 0, true)}, {}},
         "Table T.TXT, field ID: text tables cannot mark a field as required; mark it as not required"},
        {{{Field("A,B", ftInteger)}, {}},
         "Table T.TXT, field A,B: a field name of a text table cannot hold , = [ ] \" or begin or end with a "
         "blank"},
        {{{Field("NOTE", ftMemo)}, {}}, "Table T.TXT, field NOTE: a text table has no field type ftMemo"},
        {{{Field("D", ftDate, 8)}, {}},
         "Table T.TXT, field D: ftDate has no size in a text table; give 0, not 8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.structure), c.message);
}

} // namespace
} // namespace velkar::test
