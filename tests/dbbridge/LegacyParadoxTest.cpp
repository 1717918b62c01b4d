/*
 * Compares what ParadoxDriver says about Paradox tables (field lists, indexes, required marks,
 * warnings, refusal messages) with exact expected values. The tables come from two places: a
 * folder of sample files, without which the tests that need it are skipped, and files the tests
 * make themselves. A damaged file is made by reading a sample into a string, changing a few bytes
 * at known offsets and writing the result to a TempDir, so the samples stay as they are. The
 * driver is then opened on that folder, and a refusal is caught by ReadRefusal while lesser
 * trouble shows up in the warnings of the table read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

#include "DriverKinds.h"
#include "LegacySamples.h"
#include "PythonOracle.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

// Must stay a relative path: joined to LegacySamples() with operator/, an absolute one would
// replace the samples folder instead of extending it.
const fs::path Paradox = "paradox/gh-leonhad-paradoxdriver";

// Keeps only the fields of the description; a test that cares about indexes or warnings calls Read
// itself. A refusal is not caught here, so it fails the calling test.
FieldDescriptionList Fields(const std::string& folder, const std::string& table) {
    return ParadoxDriver(LegacySamples() / Paradox / folder).Read(table).fields;
}

TEST(LegacyParadoxTest, EncryptedTablesAreDescribedFromTheirHeader) {
    // Has to come before the first use of a sample: it expands to GTEST_SKIP, which returns from
    // the test body when the samples folder is not there.
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    EXPECT_EQ(Fields("src_test_resources_encrypt", "encrypted.db"),
              (FieldDescriptionList{Field("Id", ftAutoInc), Field("Text", ftString, 30)}));
    EXPECT_EQ(Fields("src_test_resources_encrypt", "encrypted35.db"),
              (FieldDescriptionList{Field("A", ftFloat), Field("B", ftString, 30)}));
    EXPECT_EQ(Fields("src_test_resources_encrypt", "encryptedmemo.db"),
              (FieldDescriptionList{Field("TEXT", ftMemo, 240)}));
}

// Every refusal of an encrypted table says so, whatever is found wrong first:
// in the header, in a field read from it, in a Paradox 3.5 or 7 table.
TEST(LegacyParadoxTest, WhatAnEncryptedTableHidesIsSaidToBeEncrypted) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    const std::string seven =
        ReadBytes(LegacySamples() / Paradox / "src_test_resources_encrypt/encrypted.db");
    const std::string old =
        ReadBytes(LegacySamples() / Paradox / "src_test_resources_encrypt/encrypted35.db");
    // Takes the bytes by value, so each case starts from the untouched sample and differs from it
    // in one byte.
    auto with = [](std::string bytes, std::size_t at, char value) {
        bytes[at] = value;
        return bytes;
    };
    const std::string cannot = "not a Paradox table that can be read: ";
    // LENGTH.DB sets the record length to 0x30 = 48, while Id takes 4 bytes and Text 30, together
    // 34. FIELDS.DB clears the low byte of the two-byte field count at 0x21. TYPE.DB changes the
    // byte at 0x78, where the first field's type stands in the newer header; the 3.5 header has it
    // at 0x58.
    const struct {
        const char* file;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"LENGTH.DB", with(seven, 0x00, 0x30), // a record length its fields do not take
         cannot + "its fields take 34 bytes, but the header gives a record length of 48"},
        {"CUT.DB", seven.substr(0, 1024), cannot + "the file is shorter than its header"},
        {"OLDCUT.DB", old.substr(0, 1024), cannot + "the file is shorter than its header"},
        {"BLOCKS.DB", with(seven, 0x05, 0), cannot + "the header gives a block size of 0 KB"},
        {"FIELDS.DB", with(old, 0x21, 0), cannot + "the header gives 0 fields (a table has 1 to 255)"},
        {"TYPE.DB", with(seven, 0x78, 0x7F), "field Id: its type code 0x7F is not a Paradox field type"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        WriteBytes(dir / c.file, c.bytes);
        // A message about one field follows the table name after a comma, as in "Table TYPE.DB,
        // field Id: ...", and one about the whole table after a colon, as in "Table CUT.DB: not a
        // Paradox table ...". The note on encryption closes both kinds.
        EXPECT_EQ(
            ReadRefusal(ParadoxDriver(dir.path()), c.file),
            std::string("Table ") + c.file + (c.message.starts_with("field") ? ", " : ": ") + c.message +
                " (the table is encrypted: only what its header keeps can be read without its password)");
    }
}

// Gives the names in the order of the table's fields, not in the order the checks have in the
// .VAL, so expected lists must follow the table.
std::vector<std::string> RequiredFields(const TableStructure& s) {
    std::vector<std::string> names;
    for (const auto& f : s.fields)
        if (f.FieldRequired)
            names.push_back(f.FieldName);
    return names;
}

// Required marks come from the .VAL beside the table, whatever other checks
// (default, picture, lookup table, referential integrity) it keeps with them.
TEST(LegacyParadoxTest, RequiredFieldsAreReadFromValidityFiles) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    const struct {
        const char* folder;
        const char* table;
        std::vector<std::string> required;
        const char* why;
    } cases[] = {
        {"src_test_resources_fields", "logical.db", {"BOOL"}, "required with a default value"},
        {"src_test_resources_joins", "paradox-ascii.db", {"A"}, "a Paradox 4 validity file"},
        {"src_test_resources_joins", "C.DB", {"C", "A"}, "checks followed by referential integrity"},
        {"src_test_resources_joins", "multiple.db", {"FK"}, "a picture check on A is stepped over"},
        {"src_test_resources_joins", "origin.db", {}, "a lookup table check only"},
        {"src_test_resources_joins", "fk1.db", {}, "referential integrity only"},
    };
    for (const auto& c : cases) {
        TableStructure s = ParadoxDriver(LegacySamples() / Paradox / c.folder).Read(c.table);
        EXPECT_EQ(RequiredFields(s), c.required) << c.table << ": " << c.why;
        // A check that is stepped over must leave no warning: an empty required list alone would
        // look the same as a validity file that could not be read.
        EXPECT_EQ(s.warnings, std::vector<std::string>{}) << c.table;
    }
}

// A validity file of our own making: a header, the checks, and the footer
// that lists the fields (number, type, size, table name, names).
struct ValidityCheck {
    int field; // from 0
    bool required;
    // An empty string means the check is absent: its flag stays 0 and no value is written. The
    // default is written as given, without padding, so the caller must supply it at the full size
    // of the field.
    std::string defaultValue, picture, lookupTable;
};

// Puts the lowest byte first: 230 in 4 bytes gives E6 00 00 00. Bits above the width are dropped,
// and the width must not exceed 4, since a 32-bit value cannot be shifted by 32 or more.
std::string LittleBytes(std::uint32_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Builds a 0x35-byte head, then the checks, then the footer. The body is made first because the
// head records where the footer starts.
std::string ValidityFile(const std::vector<ValidityCheck>& checks,
                         const std::vector<std::tuple<std::string, int, int>>& fields) {
    std::string body;
    for (const auto& c : checks) {
        // Each check is a block of 0x1C bytes holding flags, followed by only those values whose
        // flags are set. The next check starts right after them, so a reader must add up the sizes
        // of the values to find it.
        std::string fixed(0x1C, '\0'), values;
        fixed[0x00] = char(c.field);
        fixed[0x02] = char(c.required);
        if (!c.lookupTable.empty()) {
            fixed[0x04] = 1;
            // The lookup table name fills a fixed 0x50 bytes, so it must not be longer than that;
            // the subtraction would wrap round. The values go lookup, default, picture, in the
            // order of their flags at 0x04, 0x14 and 0x18.
            values += c.lookupTable + std::string(0x50 - c.lookupTable.size(), '\0');
        }
        if (!c.defaultValue.empty()) {
            fixed[0x14] = 1;
            values += c.defaultValue;
        }
        if (!c.picture.empty()) {
            // The length counts the closing zero byte: the picture "*!" is stored as 3.
            fixed[0x01] = char(c.picture.size() + 1);
            fixed[0x18] = 1;
            values += c.picture + '\0';
        }
        body += fixed + values;
    }
    std::string head(0x35, '\0');
    head[0x01] = 0x0B;
    head[0x02] = char(checks.size());
    // For the checks of the test below, the body is 41 + 108 + 28 = 177 bytes, so the footer
    // starts at 53 + 177 = 230. The 41 are 28 of flags, 10 of default and 3 of picture; the 108
    // are 28 and a lookup name of 80.
    head.replace(0x09, 4, LittleBytes(std::uint32_t(0x35 + body.size()), 4));
    std::string footer = LittleBytes(std::uint32_t(fields.size()), 2) + std::string(4, '\0');
    // Field numbers count from 1 here, while the field byte of a check counts from 0.
    for (std::size_t i = 0; i < fields.size(); ++i)
        footer += LittleBytes(std::uint32_t(i + 1), 2);
    for (const auto& [name, type, size] : fields)
        footer += std::string{char(type), char(size)};
    // The table name is padded with zeros to 0x4F bytes, so the field names after it start at a
    // fixed distance from the type and size pairs.
    footer += "OWN.DB" + std::string(0x4F - 6, '\0');
    for (const auto& field : fields)
        footer += std::get<0>(field) + '\0';
    return head + body + footer;
}

TEST(ParadoxValidityTest, RequiredMarksOfAFileOfOurOwnMaking) {
    TempDir dir;
    ParadoxDriver(dir.path())
        .Create("OWN.DB",
                {{Field("ID", ftInteger), Field("NAME", ftString, 10), Field("CODE", ftSmallint)}, {}});
    const std::vector<std::tuple<std::string, int, int>> fields = {
        {"ID", 0x04, 4}, {"name", 0x01, 10}, {"CODE", 0x03, 2}};
    // The checks stand out of field order (1, 2, 0), and the one on ID comes last, so its mark is
    // found only if the values of the two before it are measured correctly. The default needs an
    // explicit length: a plain literal would end at its first zero byte and lose the padding.
    WriteBytes(dir / "OWN.VAL", ValidityFile({{1, true, std::string("unnamed\0\0\0", 10), "*!", ""},
                                              {2, false, "", "", "codes.db"},
                                              {0, true, "", "", ""}},
                                             fields));
    TableStructure s = ParadoxDriver(dir.path()).Read("OWN.DB");
    EXPECT_EQ(s.fields, (FieldDescriptionList{Field("ID", ftInteger, 0, true),
                                              Field("NAME", ftString, 10, true), Field("CODE", ftSmallint)}))
        << "names match whatever their case; a default, a picture and a lookup are stepped over";
    EXPECT_EQ(s.warnings, std::vector<std::string>{});
}

// A validity file we cannot read, or that does not fit its table, costs the
// required marks with a word and never the description.
TEST(LegacyParadoxTest, ValidityFilesThatCannotBeReadAreNamedInAWarning) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    const fs::path fields = LegacySamples() / Paradox / "src_test_resources_fields";
    const std::string good = ReadBytes(fields / "logical.val");
    // Overwrites as many bytes as it is given, so the file keeps its length and the offsets after
    // the change still hold. Bytes with zeros among them must come as a string of explicit length.
    auto with = [&](std::size_t at, std::string bytes) {
        return std::string(good).replace(at, bytes.size(), bytes);
    };
    const std::string cannot = "Table logical.db: its validity checks (logical.val) cannot be read: ";
    const std::string unmarked = "; the description marks no field as required";
    // In the good file the one check starts at byte 53, with 28 bytes of flags and a one-byte
    // default, so it ends at 82, where the footer begins. Claiming a minimum adds a byte and gives
    // 83; claiming two checks needs at least 53 + 56 = 109. The last five bytes are BOOL and its
    // zero, which is why the name is replaced at size - 5.
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, 0x20), cannot + "the file is shorter than its header (32 bytes)" + unmarked},
        {with(0x01, "\x0c"), cannot + "its version mark 12 is not one we know (9 to 11)" + unmarked},
        {with(0x09, std::string("\x00\x10\x00\x00", 4)),
         cannot + "the field list at byte 4096 runs past the end of the file (176 bytes)" + unmarked},
        {with(0x02, "\x02"), cannot + "its 2 checks do not fit before byte 82" + unmarked},
        {with(0x35 + 0x02, "\x05"),
         cannot + "the check at byte 53 has a required mark of 5, neither 0 nor 1" + unmarked},
        {with(0x35, "\x03"),
         cannot + "the check at byte 53 is for field 4, which its field list does not hold" + unmarked},
        {with(0x35 + 0x0C, "\x01"), // a minimum that is not there
         cannot + "its checks end at byte 83, not at byte 82 where the file's next part begins" + unmarked},
        {with(good.size() - 5, "BOOX"),
         "Table logical.db: its validity checks (logical.val) mark a field the table does not have as "
         "required: BOOX"},
    };
    for (const auto& [bytes, warning] : cases) {
        // A new folder for each case, holding just the table and its altered validity file.
        TempDir dir;
        fs::copy_file(fields / "logical.db", dir / "logical.db");
        WriteBytes(dir / "logical.val", bytes);
        TableStructure s = ParadoxDriver(dir.path()).Read("logical.db");
        EXPECT_EQ(s.warnings, std::vector<std::string>{warning});
        // The field is still described, but without the required mark that the unaltered file
        // gives it.
        EXPECT_EQ(s.fields, (FieldDescriptionList{Field("BOOL", ftBoolean)})) << warning;
    }
}

TEST(LegacyParadoxTest, FieldTypesAndSizesOfSampleTables) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    const std::string fields = "src_test_resources_fields";
    EXPECT_EQ(Fields(fields, "bcd.db"),
              (FieldDescriptionList{Field("A", ftBCD, 2), Field("B", ftBCD, 0), Field("C", ftBCD, 32)}));
    EXPECT_EQ(Fields(fields, "bytes.db"), (FieldDescriptionList{Field("BYTES", ftBytes, 255)}));
    EXPECT_EQ(Fields(fields, "date5.db"),
              (FieldDescriptionList{Field("DATE", ftDate), Field("TIME", ftTime)}));
    EXPECT_EQ(Fields(fields, "graphic240.db"),
              (FieldDescriptionList{Field("Id", ftAutoInc), Field("Graph", ftGraphic, 240)}));
    EXPECT_EQ(Fields(fields, "fmemo.db"),
              (FieldDescriptionList{Field("Id", ftAutoInc), Field("FMEMO", ftFmtMemo, 0)}));
    EXPECT_EQ(Fields(fields, "ole.db"),
              (FieldDescriptionList{Field("Id", ftAutoInc), Field("OLE", ftParadoxOle, 0)}));
    EXPECT_EQ(Fields(fields, "timestamp.db"), (FieldDescriptionList{Field("Timestamp", ftDateTime)}));
    EXPECT_EQ(Fields(fields, "date35.db"), (FieldDescriptionList{Field("DATE", ftDate)}))
        << "a Paradox 3.5 header";
    TableStructure keyed =
        ParadoxDriver(LegacySamples() / Paradox / "src_test_resources_joins").Read("two.db");
    // The primary key is an index with an empty name, and the fields of a composite key are joined
    // by semicolons in key order.
    EXPECT_EQ(keyed.indexes, (IndexDefList{Index("", "ID1;ID2", PrimaryUnique)}));
}

TEST(LegacyParadoxTest, SecondaryIndexesAreDescribedFromTheirFiles) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    ParadoxDriver driver(LegacySamples() / Paradox / "src_test_resources_joins");
    EXPECT_EQ(driver.Read("C.DB").indexes,
              (IndexDefList{Index("", "C", PrimaryUnique), Index("A", "A", 0), Index("B", "B", 0)}))
        << "single-field indexes (.X02, .X03) are named after their field";
    EXPECT_EQ(driver.Read("fk4.db").indexes,
              (IndexDefList{Index("", "ID", PrimaryUnique), Index("reference", "FK1;FK", 0)}))
        << "a composite index (.XG0) keeps its name; the primary key after its fields is not one of them";
    // The list holds the descending index alone: this table has no primary key entry before it.
    EXPECT_EQ(driver.Read("indexed.db").indexes,
              (IndexDefList{Index("Descending", "Indexed", OptionBit(ixDescending))}));
}

TEST(LegacyParadoxTest, SecondaryIndexesADescriptionCannotHoldAreRefused) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    const fs::path joins = LegacySamples() / Paradox / "src_test_resources_joins";
    TempDir dir;
    fs::copy_file(joins / "fk4.db", dir / "fk4.db");
    std::string index = ReadBytes(joins / "fk4.XG0");
    // The offset just past the last field name, where the list of field numbers begins. Each entry
    // takes two bytes: the field number in the low one, the descending mark in the high one. So
    // numbers + 1 changes the direction of FK1 and numbers changes which field it means.
    const std::size_t numbers = index.find(std::string("Blk Num\0", 8)) + 8; // FK1, FK, ID, Blk Num
    std::string mixed = index, noField = index;
    mixed[numbers + 1] = char(0x80); // FK1 descending, FK ascending
    noField[numbers] = 9;            // FK1 as field 9 of a table of 4
    const std::pair<std::string, std::string> cases[] = {
        {mixed, "Table fk4.db: its secondary index fk4.XG0 sorts some fields in descending and others in "
                "ascending order, which a description cannot say"},
        {noField, "Table fk4.db: its secondary index fk4.XG0 cannot be read: it names no field of the table"},
    };
    for (const auto& [bytes, message] : cases) {
        WriteBytes(dir / "fk4.XG0", bytes);
        EXPECT_EQ(ReadRefusal(ParadoxDriver(dir.path()), "fk4.db"), message);
    }
}

// The field names of every sample table, as a reading of the header of our
// own in another language (a short Python script) finds them.
TEST(LegacyParadoxTest, EverySampleTableReadsAsAnIndependentReadingOfItsHeader) {
    VELKAR_REQUIRE_LEGACY_SAMPLES();
    std::vector<fs::path> tables;
    for (const auto& entry : fs::recursive_directory_iterator(LegacySamples() / "paradox"))
        if (entry.path().extension() == ".db" || entry.path().extension() == ".DB")
            tables.push_back(entry.path());
    // A directory walk has no fixed order; sorting keeps the script and any difference it shows
    // the same from run to run.
    std::sort(tables.begin(), tables.end());
    std::string script = "import struct\nfor path in [\n";
    for (const auto& t : tables)
        script += "    '" + t.string() + "',\n";
    // The script steps over the tables that lie before the names, whose size depends on the field
    // count n. With n = 2 and a version byte of 12, the names start at 0x78 + 4 + 4 + 8 + 261 =
    // 397; each then runs to its zero byte.
    script += "]:\n"
              "    print('==', path)\n"
              "    b = open(path, 'rb').read()\n"
              "    ver = b[0x39]\n"
              "    n = struct.unpack('<h', b[0x21:0x23])[0]\n"
              "    at = 0x78 if ver >= 5 else 0x58\n"
              "    at += 2 * n + 4 + 4 * n + (261 if ver >= 12 else 79)\n"
              "    for i in range(n):\n"
              "        e = b.index(b'\\0', at)\n"
              "        print(b[at:e].decode('latin1'))\n"
              "        at = e + 1\n";
    TempDir scratch;
    auto out = RunPython("struct", script, scratch.path());
    if (!out)
        GTEST_SKIP() << "python3 is not installed";
    std::string ours;
    for (const auto& t : tables) {
        // Must match what the script's print('==', path) writes, since the two texts are compared
        // whole.
        ours += "== " + t.string() + "\n";
        TableStructure s;
        // A refused table is reported by name and leaves s empty, so the loop goes on to the
        // remaining tables.
        EXPECT_NO_THROW(s = ParadoxDriver(t.parent_path()).Read(t.filename().string())) << t;
        for (const auto& f : s.fields)
            ours += f.FieldName + "\n";
    }
    EXPECT_EQ(ours, *out);
    // Without any tables both texts would be empty and equal, so the comparison needs a minimum
    // count to mean something.
    EXPECT_GE(tables.size(), 30u);
}

// Describing needs only reading: a table the user may only read is described.
TEST(LegacyParadoxTest, ATableTheUserMayOnlyReadIsDescribed) {
    TempDir dir;
    ParadoxDriver(dir.path()).Create("RO.DB", {{Field("ID", ftInteger), Field("NAME", ftString, 10)}, {}});
    // The table is created before its write permission is taken away. The folder is opened to
    // others as well, because the child below is no longer its owner and must still be able to
    // enter it.
    fs::permissions(dir / "RO.DB", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    auto describe = [&] { return ParadoxDriver(dir.path()).Read("RO.DB").fields.size() == 2; };
    // An ordinary user is already held to the read-only mode, so the test can run in this process.
    if (geteuid() != 0) {
        EXPECT_TRUE(describe());
        return;
    }
    // The superuser may write anything: a child that has become nobody tries.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first: once the user ID is given up, the process may no longer
        // change its group. The access call then confirms that the child really cannot write the
        // table, without which a successful read would show nothing.
        bool ok = setgid(65534) == 0 && setuid(65534) == 0 && access((dir / "RO.DB").c_str(), W_OK) != 0;
        // No exception may leave the child, or it would unwind into the test runner and carry on
        // as a second copy of it.
        try {
            ok = ok && describe();
        } catch (...) {
            ok = false;
        }
        // _exit runs no destructors or exit handlers, so the child neither removes the TempDir the
        // parent still uses nor flushes a second copy of buffered test output.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code to trust, so a normal exit is required before
    // the code is looked at.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace velkar::test
