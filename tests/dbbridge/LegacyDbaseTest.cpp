/*
 * Checks how DbaseDriver turns the header of a dBASE or FoxPro table into field lists, index
 * lists, warnings or refusals. The tables come from two sources: sample files under
 * LegacySamples(), and headers that DbfBytes builds and the tests write into a TempDir, some of
 * them damaged on purpose. Some tests go further, from the table to a description and back to a
 * new table, and compare the bytes of the field descriptors. Messages are compared in full, so
 * rewording one in the driver means changing it here too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DbTestSupport.h"
#include "DbfFixtures.h"
#include "DriverKinds.h"
#include "EngineSession.h"
#include "IniFile.h"
#include "LegacySamples.h"
#include "PythonOracle.h"
#include "TestSupport.h"
#include "usecases/CreateTable.h"
#include "usecases/DescribeTables.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

// Both folders are relative and mean nothing until joined to LegacySamples().
const fs::path FoxPro = "dbase/gh-luads-php-xbase/tests_Resources_foxpro";
const fs::path Dbase = "dbase/gh-luads-php-xbase/tests_Resources_dBase";

// Keeps only the fields of what Read returns; a test that cares about indexes or warnings has to
// call Read itself. In the expected lists the third argument of Field is the length of a string
// but the number of decimals of a float, whose total digits come last: N 8,2 is Field("PRICE",
// ftFloat, 2, false, 8).
FieldDescriptionList Fields(const fs::path& folder, const std::string& table) {
    return DbaseDriver(LegacySamples() / folder).Read(table).fields;
}

TEST(LegacyDbaseTest, VisualFoxProTypesReadAsTheNearestEngineTypesWithoutSystemColumns) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    EXPECT_EQ(Fields(FoxPro, "vfp.dbf"),
              (FieldDescriptionList{
                  Field("NAME", ftString, 20), Field("BIRTHDAY", ftDate), Field("IS_MAN", ftBoolean),
                  Field("BIO", ftMemo), Field("MONEY", ftFloat, 4, false, 20), Field("IMAGE", ftMemo),
                  Field("RATE", ftFloat, 2, false, 10), Field("GENERAL", ftBlob), Field("BLOB", ftBlob),
                  Field("CURRENCY", ftCurrency), Field("DATETIME", ftDateTime), Field("DOUBLE", ftFloat),
                  Field("INTEGER", ftInteger), Field("AI", ftAutoInc), Field("VARCHAR", ftString, 10),
                  Field("NAME_BIN", ftBytes, 20), Field("BIO_BIN", ftBlob),
                  Field("VARBINARY", ftVarBytes, 10), Field("VARCHAR_BI", ftVarBytes, 10)}))
        << "_NullFlags is a system column, not a field";
    EXPECT_EQ(Fields(FoxPro, "currency.dbf"), (FieldDescriptionList{Field("amount", ftCurrency)}));
    // Only the last field is looked at here, so a change to the others in this table goes
    // unnoticed.
    EXPECT_EQ(Fields(FoxPro, "Foxpro2.dbf").back(), Field("GENERAL", ftBlob));
}

TEST(LegacyDbaseTest, Dbase7TablesReadWithTheirLongNamesAndTypes) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    // LARGE_INT is expected as a float of 20 digits and no decimals, while the plain INTEGER stays
    // an ftInteger.
    EXPECT_EQ(Fields(Dbase, "dBaseVII.dbf"),
              (FieldDescriptionList{Field("NAME", ftString, 20), Field("BIRTHDAY", ftDate),
                                    Field("IS_MAN", ftBoolean), Field("BIO", ftMemo),
                                    Field("MONEY", ftFloat, 4, false, 20), Field("IMAGE", ftMemo),
                                    Field("AUTO_INC", ftAutoInc), Field("INTEGER", ftInteger),
                                    Field("LARGE_INT", ftFloat, 0, false, 20), Field("DATETIME", ftDateTime),
                                    Field("BLOB", ftBlob), Field("DBASE_OLE", ftDBaseOle)}));
    EXPECT_EQ(Fields(Dbase, "dBaseVII_double.dbf"), (FieldDescriptionList{Field("double", ftFloat)}));
    EXPECT_EQ(Fields(Dbase, "dBaseVII_int.dbf"), (FieldDescriptionList{Field("INT", ftInteger)}));
    EXPECT_EQ(Fields(Dbase, "dBaseVII_ts.dbf"), (FieldDescriptionList{Field("TS", ftDateTime)}));
}

// Every .DBF of the samples is described with the fields an independent
// reader sees (python3-dbfread, where it can read the file; the dBASE 7 and
// Visual FoxPro types it does not know are checked above).
TEST(LegacyDbaseTest, EverySampleTableReadsAsDbfreadSeesIt) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    std::vector<fs::path> tables;
    // The extension is compared exactly, so a file takes part only when its extension is in lower
    // case.
    for (const auto& entry : fs::recursive_directory_iterator(LegacySamples() / "dbase"))
        if (entry.path().extension() == ".dbf")
            tables.push_back(entry.path());
    // A directory iterator gives its entries in no set order; sorting makes the script and any
    // failure output the same on every run.
    std::sort(tables.begin(), tables.end());
    std::string script = "for path in [\n";
    // Each path goes into the script as a plain Python string in single quotes, so it must hold
    // neither a quote nor a backslash.
    for (const auto& t : tables)
        script += "    '" + t.string() + "',\n";
    // The heading is printed before the table is opened, so UNREADABLE lands right below the path
    // it belongs to. load=False leaves the records unread, and a missing memo file is no error,
    // since only the fields matter. Fields of type 0, such as _NullFlags, are left out because the
    // driver does not report them either.
    script += "]:\n"
              "    print('==', path)\n"
              "    try:\n"
              "        t = dbfread.DBF(path, load=False, ignore_missing_memofile=True)\n"
              "    except Exception as e:\n"
              "        print('UNREADABLE')\n"
              "        continue\n"
              "    for f in t.fields:\n"
              "        if f.type != '0': print(f.name)\n";
    TempDir scratch;
    auto out = RunPython("dbfread", script, scratch.path());
    if (!out)
        GTEST_SKIP() << "python3-dbfread is not installed";
    // Builds the text the script should have printed, line for line, so that one comparison covers
    // every table and the order of its fields.
    std::string ours;
    int readable = 0;
    for (const auto& t : tables) {
        ours += "== " + t.string() + "\n";
        // The line break after the path is part of the search, so a path that merely begins like
        // another cannot match it.
        bool unreadable = out->find("== " + t.string() + "\nUNREADABLE\n") != std::string::npos;
        if (unreadable) {
            // The marker is copied without asking the driver, so a table dbfread cannot open
            // counts neither for nor against it.
            ours += "UNREADABLE\n";
            continue;
        }
        ++readable;
        TableStructure s;
        // If Read throws, the failure is recorded and the loop goes on with an empty s: the table
        // then adds a heading without fields.
        EXPECT_NO_THROW(s = DbaseDriver(t.parent_path()).Read(t.filename().string())) << t;
        for (const auto& f : s.fields)
            ours += f.FieldName + "\n";
    }
    EXPECT_EQ(ours, *out);
    // Without this floor the test would pass with no samples found, or with every table
    // unreadable, as both texts would still agree.
    EXPECT_GE(readable, 15);
}

TEST(LegacyDbaseTest, AnIndexFlagWithoutItsIndexFileIsAWarningNotARefusal) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    TableStructure s = DbaseDriver(LegacySamples() / FoxPro).Read("visual_fox_pro6.dbf");
    EXPECT_EQ(s.fields.size(), 14u);
    EXPECT_TRUE(s.indexes.empty());
    // The whole list is compared, so a second warning would fail as well.
    EXPECT_EQ(s.warnings, std::vector<std::string>{"Table visual_fox_pro6.dbf: its header says it has index "
                                                   "tags, but its index file visual_fox_pro6.CDX is missing; "
                                                   "the description holds no index"});
    TempDir dir;
    // The same situation with a made table of version 0x8B: the warning now names an .MDX file,
    // where the FoxPro table's named a .CDX.
    WriteBytes(dir / "TAGS.DBF", DbfBytes(0x8B, {{"ID", 'N', 5}}, 0x01));
    EXPECT_EQ(
        DbaseDriver(dir.path()).Read("TAGS.DBF").warnings,
        std::vector<std::string>{"Table TAGS.DBF: its header says it has index tags, but its index file "
                                 "TAGS.MDX is missing; the description holds no index"});
}

// From the table to the description file, as Add writes it, with what the
// description leaves out said to the user.
TEST(LegacyDbaseTest, DescribingAFoxProTableWritesItsTagsAndSaysWhatIsLeftOut) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    TempDir dir;
    EngineSession session{dir / "aliases.ini"};
    ScriptedPrompter prompter;
    const fs::path ini = dir / "velkar.ini";
    const std::string db = (LegacySamples() / FoxPro).string();
    // The folder of the samples is passed where other callers give an alias. Both calls write to
    // the same description file, each under the table's name in upper case.
    AddTableDescription(session, ini, db, "issue115.dbf", prompter);
    AddTableDescription(session, ini, db, "vfp.dbf", prompter);
    IniFile file(ini);
    EXPECT_EQ(file.ReadString("ISSUE115.DBF", "Index0"), "\"COD\", \"COD\", ixUnique");
    EXPECT_EQ(file.ReadString("ISSUE115.DBF", "Index1"), "\"DENUMIRE\", \"DENUMIRE\"");
    EXPECT_EQ(file.ReadString("ISSUE115.DBF", "Field8"), "\"BLOCAT\",ftBCD,0,1,false");
    EXPECT_EQ(file.ReadString("ISSUE115.DBF", "Field9"), "") << "_NullFlags is no field";
    // Field numbers are positions counted from zero: CURRENCY is the tenth field of vfp.dbf, hence
    // Field9, and DOUBLE the twelfth, hence Field11.
    EXPECT_EQ(file.ReadString("VFP.DBF", "Field9"), "\"CURRENCY\",ftCurrency,0,false");
    EXPECT_EQ(file.ReadString("VFP.DBF", "Field11"), "\"DOUBLE\",ftFloat,0,false");
    // The prompter gathers messages from both calls, so this also shows that describing vfp.dbf
    // said nothing.
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"Table issue115.dbf, index COD: its filter FOR "
                                       ".NOT.DELETED() is not part of a description; the index "
                                       "is described without it"});
}

// A binary double has no count of digits: described as a number of the
// engine's precision it would create back as N(20,0) and lose its fractions
// (-199.99 and 43.65 in the sample).
TEST(LegacyDbaseTest, DoublesDescribeAsFloatsAndCreateBackKeepingTheirFractions) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    TempDir dir;
    EngineSession session{dir / "aliases.ini"};
    ScriptedPrompter prompter;
    const fs::path ini = dir / "velkar.ini";
    AddTableDescription(session, ini, (LegacySamples() / Dbase).string(), "dBaseVII_double.dbf", prompter);
    EXPECT_EQ(IniFile(ini).ReadString("DBASEVII_DOUBLE.DBF", "Field0"), "\"double\",ftFloat,0,false");
    // The created file is looked for in dir below, so dir has to be the current directory before
    // the call. Declared after dir, cwd is also destroyed before it.
    WorkingDirectory cwd(dir.path());
    ASSERT_TRUE(CreateTableFromDescription(session, ini, "DBASEVII_DOUBLE.DBF", "", prompter));
    std::string created = ReadBytes(dir / "DBASEVII_DOUBLE.DBF");
    // The first field descriptor starts at byte 32: 11 bytes of name padded with zeros, the type
    // letter, 4 address bytes, then length 0x14 (20) and decimals 4, which makes 18. The explicit
    // count is needed because the literal would otherwise end at its first zero byte.
    EXPECT_EQ(created.substr(32, 18), std::string("double\0\0\0\0\0F\0\0\0\0\x14\x04", 18))
        << "a float number of 20 digits, 4 of them decimals";
}

TEST(LegacyDbaseTest, DbaseIIHeadersAreRead) {
    TempDir dir;
    WriteBytes(dir / "OLD.DBF",
               DbfBytes(0x02, {{"NAME", 'C', 20}, {"QTY", 'N', 4}, {"PAID", 'L', 1}, {"PRICE", 'N', 8, 2}}));
    EXPECT_EQ(DbaseDriver(dir.path()).Read("OLD.DBF").fields,
              (FieldDescriptionList{Field("NAME", ftString, 20), Field("QTY", ftSmallint),
                                    Field("PAID", ftBoolean), Field("PRICE", ftFloat, 2, false, 8)}));
    // Twenty bytes still include the version byte, so the refusal is about the length and not
    // about an unknown kind of file.
    std::string cut = DbfBytes(0x02, {{"NAME", 'C', 20}}).substr(0, 20);
    WriteBytes(dir / "CUT.DBF", cut);
    EXPECT_EQ(ReadRefusal(DbaseDriver(dir.path()), "CUT.DBF"),
              "Table CUT.DBF: not a dBASE table: the file is shorter than its header");
}

TEST(LegacyDbaseTest, RefusalsNameTheTrueReason) {
    TempDir dir;
    // Each case gets one step further than a missing first byte: 0x68 is the "h" of "hello",
    // ODD.DBF has a valid version but an unknown type letter, and LEVEL7.DBF ends at byte 90,
    // inside its first field descriptor.
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"EMPTY.DBF", "", "Table EMPTY.DBF: not a dBASE table: the file is empty"},
        {"TEXT.DBF", "hello, this is not a table at all, only text",
         "Table TEXT.DBF: not a dBASE table: its first byte (0x68) is not the version mark of a dBASE or "
         "FoxPro "
         "table"},
        {"ODD.DBF", DbfBytes(0x03, {{"ODD", 'Z', 4}}),
         "Table ODD.DBF, field ODD: its type Z is not a field type of dBASE or FoxPro tables"},
        {"LEVEL7.DBF", DbfBytes(0x04, {{"ID", 'I', 4}}).substr(0, 90),
         "Table LEVEL7.DBF: not a dBASE table: the header is cut short"},
    };
    DbaseDriver driver(dir.path());
    for (const auto& c : cases) {
        // One driver serves all cases, so each file must be in the folder before Read is called
        // for it.
        WriteBytes(dir / c.file, c.bytes);
        EXPECT_EQ(ReadRefusal(driver, c.file), c.message);
    }
}

// A header that contradicts itself is refused: read as it stands, it would
// lose fields or describe records it does not hold.
TEST(LegacyDbaseTest, HeadersThatContradictThemselvesAreRefusedNamingTheNumbers) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    // 18 fields, a header of 609 bytes, records of 225.
    const std::string sample = ReadBytes(LegacySamples() / Dbase / "dBaseIII_nomemo.dbf");
    // Takes the bytes by value, so sample stays intact for the next case. The number is stored low
    // byte first: 464 is 0x01D0, written as D0 then 01. It must fit in 16 bits.
    auto with16 = [](std::string bytes, std::size_t at, unsigned value) {
        bytes[at] = char(value & 0xFF);
        bytes[at + 1] = char(value >> 8);
        return bytes;
    };
    // With 2100 fields the file is longer than 65535 bytes, so the limit that is hit is the header
    // length and not the end of the file.
    std::vector<DbfCol> many(2100, DbfCol{"F", 'C', 1});
    // Offset 8 holds the header length and offset 10 the record length; in the 0x02 layout the
    // record length is at 6. In CUT.DBF thirteen descriptors end at byte 448, and the fourteenth
    // would need 480 of a header of 464. In ENDLESS.DBF 2046 descriptors end at 65504, and the
    // next would need 65536. The true record length of the sample is 224 + 1 = 225, so 7 and 226
    // show that both too short and too long are refused.
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"CUT.DBF", with16(sample, 8, 32 + 32 * 13 + 16),
         "Table CUT.DBF: not a dBASE table: field 14 runs past the end of its header (464 bytes)"},
        {"SHORT.DBF", with16(sample, 10, 7),
         "Table SHORT.DBF: not a dBASE table: its header gives a record length of 7 bytes, but its fields "
         "take 224 and the deletion mark 1"},
        {"LONG.DBF", with16(sample, 10, 226),
         "Table LONG.DBF: not a dBASE table: its header gives a record length of 226 bytes, but its fields "
         "take 224 and the deletion mark 1"},
        {"ENDLESS.DBF", with16(DbfBytes(0x03, many), 8, 0xFFFF),
         "Table ENDLESS.DBF: not a dBASE table: field 2047 runs past the end of its header (65535 bytes)"},
        {"OLD.DBF", with16(DbfBytes(0x02, {{"NAME", 'C', 20}}), 6, 20),
         "Table OLD.DBF: not a dBASE table: its header gives a record length of 20 bytes, but its fields "
         "take 20 and the deletion mark 1"},
        {"LEVEL7.DBF", with16(DbfBytes(0x04, {{"AMOUNT", 'O', 8}}), 10, 8),
         "Table LEVEL7.DBF: not a dBASE table: its header gives a record length of 8 bytes, but its fields "
         "take 8 and the deletion mark 1"},
    };
    TempDir dir;
    DbaseDriver driver(dir.path());
    for (const auto& c : cases) {
        WriteBytes(dir / c.file, c.bytes);
        EXPECT_EQ(ReadRefusal(driver, c.file), c.message);
    }
    // Character fields longer than 255 count the high byte of their length.
    WriteBytes(dir / "WIDE.DBF", DbfBytes(0x30, {{"NOTE", 'C', 0x2C, 1}, {"ID", 'I', 4}}));
    // The decimals byte serves as the high byte here: 0x2C is 44, and 44 + 1 * 256 = 300.
    EXPECT_EQ(driver.Read("WIDE.DBF").fields,
              (FieldDescriptionList{Field("NOTE", ftString, 300), Field("ID", ftInteger)}));
}

// A whole number describes as a type that holds every value its width
// allows, and the description creates the same field back.
TEST(LegacyDbaseTest, WholeNumbersOfEveryWidthDescribeAsATypeThatHoldsThemAndCreateBack) {
    TempDir dir;
    DbaseDriver driver(dir.path());
    std::vector<DbfCol> cols;
    // The field of width n sits at index n - 1, which is why described[3] below is N4.
    for (int width = 1; width <= 20; ++width)
        cols.push_back({"N" + std::to_string(width), 'N', width});
    WriteBytes(dir / "WIDE.DBF", DbfBytes(0x03, cols));
    FieldDescriptionList described = driver.Read("WIDE.DBF").fields;
    ASSERT_EQ(described.size(), 20u);
    // Four digits reach 9999, within the 32767 of a 16-bit integer; nine digits reach 999999999,
    // within the 2147483647 of a 32-bit one.
    EXPECT_EQ(described[3], Field("N4", ftSmallint));
    EXPECT_EQ(described[8], Field("N9", ftInteger));
    EXPECT_EQ(described[10], Field("N11", ftFloat, 0, false, 11)) << "36007000100 does not fit an ftInteger";
    EXPECT_EQ(described[5], Field("N6", ftFloat, 0, false, 6)) << "999999 does not fit an ftSmallint";
    // What the description file says of a dBASE float: ftBCD with its precision.
    FieldDescriptionList asDescribed = described;
    for (auto& f : asDescribed)
        if (f.FieldType == ftFloat)
            f.FieldType = ftBCD;
    driver.Create("BACK.DBF", {asDescribed, {}});
    // Compared with described, not asDescribed: the fields created as ftBCD have to read back as
    // ftFloat with the same digits.
    EXPECT_EQ(driver.Read("BACK.DBF").fields, described);
    std::string original = ReadBytes(dir / "WIDE.DBF"), created = ReadBytes(dir / "BACK.DBF");
    // Descriptors are 32 bytes each, from byte 32 on. The first 18 hold name, type, address,
    // length and decimals; the remaining 14 are not compared.
    for (std::size_t i = 0; i < cols.size(); ++i)
        EXPECT_EQ(created.substr(32 + 32 * i, 18), original.substr(32 + 32 * i, 18)) << cols[i].name;
}

} // namespace
} // namespace velkar::test
