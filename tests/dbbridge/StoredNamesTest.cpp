/*
 * Checks how field names stored in Paradox and dBase tables become Windows-1251 names, or a
 * refusal when they cannot. The tests put raw name bytes into table files, either by patching a
 * finished table or by building one with DbfBytes, and then read them through a driver. The code
 * page given to the driver counts where a table declares none; a declared one takes precedence. A
 * refusal has to say which code page was used and whether it was declared or chosen, so the
 * expected texts are compared whole.
 */
#include <gtest/gtest.h>

#include "DbfFixtures.h"
#include "DriverKinds.h"
#include "LegacySamples.h"
#include "StoredNames.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

const std::string DataCp866 = "\x84\x80\x92\x80";                // ДАТА in DOS code page 866
const std::string DataWin1251 = "\xC4\xC0\xD2\xC0";              // ДАТА in Windows-1251
const std::string DataUtf8 = "\xD0\x94\xD0\x90\xD0\xA2\xD0\x90"; // ДАТА in UTF-8

// What a refusal in a chosen code page adds: where to choose another.
const std::string Chosen = ", chosen for tables that declare none: the Code page box, velkar-cli describe "
                           "--codepage or an alias's CodePage= chooses another";

// A Paradox 3.5 table (no code page in its header) whose one field is named
// name, made from a sample written by Paradox itself.
std::string Paradox35Table(const std::string& name) {
    // The search includes the closing zero byte, hence the explicit length 5. Exactly four bytes
    // are replaced, so name must be four bytes long, as DataCp866 is; another length would shift
    // everything after it in the file.
    std::string bytes =
        ReadBytes(LegacySamples() / "paradox/gh-leonhad-paradoxdriver/src_test_resources_fields/date35.db");
    bytes.replace(bytes.find(std::string("DATE\0", 5)), 4, name);
    return bytes;
}

TEST(StoredNamesTest, ParadoxNamesOfTablesWithoutACodePageAreReadInTheChosenOne) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    TempDir dir;
    WriteBytes(dir / "OLD.DB", Paradox35Table(DataCp866));
    EXPECT_EQ(ParadoxDriver(dir.path()).Read("OLD.DB").fields,
              (FieldDescriptionList{Field(DataWin1251, ftDate)}))
        << "DOS Cyrillic by default";
    // The same bytes are letters in page 437 too: 84 80 92 80 reads as äÇÆÇ. None of these letters
    // exists in Windows-1251, so the wrong choice ends in a refusal and not in a wrong name.
    EXPECT_EQ(ReadRefusal(ParadoxDriver(dir.path(), 437), "OLD.DB"),
              "Table OLD.DB, field äÇÆÇ: its name has no Windows-1251 form (code page 437" + Chosen + ")");
}

TEST(StoredNamesTest, DeclaredCodePagesWinAndNamesWithoutAWindows1251FormAreRefused) {
    TempDir dir;
    // The chosen page 437 differs from the 1252 patched in below, so the message shows which of
    // the two was used.
    ParadoxDriver paradox(dir.path(), 437);
    paradox.Create("MONEY.DB", {{Field("WAHRUNG", ftString, 3)}, {}});
    std::string bytes = ReadBytes(dir / "MONEY.DB");
    // Offset 1 is the first A of WAHRUNG; E4 is ä in Windows-1252, and the name keeps its length.
    bytes[bytes.find(std::string("WAHRUNG\0", 8)) + 1] = '\xE4';
    // The number is stored low byte first: 1252 is 0x04E4, so E4 goes to 0x6A and 04 to 0x6B.
    bytes[0x6A] = char(1252 & 0xFF); // the header's code page: Windows-1252
    bytes[0x6B] = char(1252 >> 8);
    WriteBytes(dir / "MONEY.DB", bytes);
    EXPECT_EQ(ReadRefusal(paradox, "MONEY.DB"),
              "Table MONEY.DB, field WäHRUNG: its name has no Windows-1251 form (code page 1252, which the "
              "table declares)")
        << "never written as other bytes";

    // Page 1252 is chosen, yet the first two rows expect Cyrillic. Read as 1252, the bytes of
    // DOS.DBF would give „€’€, which Windows-1251 can hold, so ignoring the declared page would
    // yield a wrong name without a refusal.
    DbaseDriver dbase(dir.path(), 1252);
    const struct {
        const char* file;
        unsigned language;
        std::string name;
        std::string described; // Windows-1251, or the refusal
    } cases[] = {
        {"DOS.DBF", 0x65, DataCp866, DataWin1251},   // declared 866
        {"WIN.DBF", 0xC9, DataWin1251, DataWin1251}, // declared 1251
        {"ANSI.DBF", 0x03, "W\xE4HRUNG",
         "Table ANSI.DBF, field WäHRUNG: its name has no Windows-1251 form (code page 1252, which the table "
         "declares)"},
        {"NONE.DBF", 0x00, "CAF\xC9",
         "Table NONE.DBF, field CAFÉ: its name has no Windows-1251 form (code page 1252" + Chosen +
             ")"}, // undeclared: the chosen 1252
        {"ASCII.DBF", 0x00, "PLAIN", "PLAIN"},
    };
    for (const auto& c : cases) {
        WriteBytes(dir / c.file, DbfBytes(0x03, {{c.name, 'C', 5}}, 0, c.language));
        std::string refusal = ReadRefusal(dbase, c.file);
        // ReadRefusal answers "no refusal" when the table was read, so described holds a field
        // name for some rows and a message for others.
        if (refusal == "no refusal")
            EXPECT_EQ(dbase.Read(c.file).fields.at(0).FieldName, c.described) << c.file;
        else
            EXPECT_EQ(refusal, c.described) << c.file;
    }
}

// Some programs write UTF-8 names into tables that declare no code page.
TEST(StoredNamesTest, Utf8IsACodePageForTablesThatDeclareNone) {
    for (const char* text : {"65001", "utf-8", "UTF-8", "utf8"})
        EXPECT_EQ(ParseCodePage(text), std::optional<unsigned>(65001)) << text;
    EXPECT_EQ(ParseCodePage("utf-16"), std::nullopt);
    TempDir dir;
    DbaseDriver utf8(dir.path(), 65001);
    // Two refusals are told apart. Valid UTF-8 without a Windows-1251 form is shown as its own
    // text, while bytes that are not UTF-8 are shown as \x escapes. In PART.DBF the stray byte 80
    // spoils the name, and its real backslash is written \x5C so that it cannot be taken for the
    // start of an escape.
    const struct {
        const char* file;
        std::string name;
        std::string described; // Windows-1251, or the refusal
    } cases[] = {
        {"CYR.DBF", DataUtf8, DataWin1251},
        {"KANJI.DBF", "\xE6\x97\xA5\xE4\xBB\x98",
         "Table KANJI.DBF, field \xE6\x97\xA5\xE4\xBB\x98: its name has no Windows-1251 form (code page "
         "65001" +
             Chosen + ")"},
        {"DOS.DBF", DataCp866,
         "Table DOS.DBF, field \\x84\\x80\\x92\\x80: its name is not text of code page 65001" + Chosen},
        {"PART.DBF", "D\x80TA\\1",
         "Table PART.DBF, field D\\x80TA\\x5C1: its name is not text of code page 65001" + Chosen},
    };
    for (const auto& c : cases) {
        // No language byte is passed here, and the expected refusals count these tables as
        // declaring no code page.
        WriteBytes(dir / c.file, DbfBytes(0x03, {{c.name, 'C', 5}}));
        std::string refusal = ReadRefusal(utf8, c.file);
        if (refusal == "no refusal")
            EXPECT_EQ(utf8.Read(c.file).fields.at(0).FieldName, c.described) << c.file;
        else
            EXPECT_EQ(refusal, c.described) << c.file;
    }
    EXPECT_EQ(OfferedCodePages().back(), 65001u) << "the window offers it too";
}

} // namespace
} // namespace velkar::test
