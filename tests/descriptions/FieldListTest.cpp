/*
 * Checks the field grid of a table description from end to end. Description text goes into a
 * temporary folder, LoadFieldList turns one section into rows of string cells, the test edits
 * those rows, and SaveFieldList writes them back. The result is then read again as raw bytes,
 * through IniFile or by a second load; load and save both take a path, so the file carries the
 * state between them. Tests that save work on a copy or on a file of their own, which keeps the
 * fixtures unchanged. The last tests edit rows in memory, with a ScriptedPrompter giving the
 * answers, and check the letters of the control kinds.
 */
#include <gtest/gtest.h>

#include "ControlKind.h"
#include "DescriptionAdditions.h"
#include "DescriptionError.h"
#include "DescriptionList.h"
#include "FieldListLoader.h"
#include "FieldListSaver.h"
#include "FieldRowEditing.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "platform/Win1251.h"

using namespace velkar;
using velkar::test::CrlfLines;
using velkar::test::ReadBytes;
using velkar::test::ScriptedPrompter;
using velkar::test::TempDir;
using velkar::test::WriteBytes;

namespace {

using Cells = std::array<std::string, FieldColumnCount>;

// Joins the path without looking at the disk, so a name that does not exist is fine here; the
// missing-section test passes one on purpose.
std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(VELKAR_DATA_DIR) / name;
}

// A copy of a fixture in a fresh folder, for tests that write.
struct FixtureCopy {
    // dir must stay declared above file: members are initialised in the order of declaration, and
    // the initialiser of file uses dir.
    TempDir dir;
    std::filesystem::path file;
    explicit FixtureCopy(const char* name) : file(dir / name) {
        // Without copy options this throws when the source is missing or the target exists, so a
        // test stops here instead of running on a file that is not there.
        std::filesystem::copy_file(Fixture(name), file);
    }
};

// Strips each row down to its cells so that a whole table compares in one EXPECT_EQ. Flags kept
// beside the cells, such as required and computed, are lost here and need checks of their own.
std::vector<Cells> CellsOf(const FieldRows& rows) {
    std::vector<Cells> out;
    for (const auto& r : rows)
        out.push_back(r.cells);
    return out;
}

TEST(LoadFieldList, ExampleTableWithTheSimpleForm) {
    // With false as the last argument the edit class and its letter are chosen field by field: the
    // ftDate field gets TDBDateEdit and D, the others TDBEdit and no letter.
    auto loaded = LoadFieldList(Fixture("two_tables.ini"), "CUSTOMER.DB", false);
    EXPECT_EQ(loaded.databaseName, "SALESDB");
    EXPECT_EQ(CellsOf(loaded.rows), (std::vector<Cells>{
                                        {"1", "CUSTNO", "CUSTNO", "TDBEdit", "+", "ftFloat", "0", ""},
                                        {"2", "COMPANY", "COMPANY", "TDBEdit", "+", "ftString", "30", ""},
                                        {"3", "ADDED", "ADDED", "TDBDateEdit", "+", "ftDate", "0", "D"},
                                    }));
    EXPECT_TRUE(loaded.rows[0].required);
}

TEST(LoadFieldList, RecordEditingFormGivesTEditEverywhere) {
    // The section is asked for in lower case while the test above uses CUSTOMER.DB; both must find
    // the same three fields.
    auto loaded = LoadFieldList(Fixture("two_tables.ini"), "customer.db", true);
    // Without this check an empty result would pass, as the loop below would then compare nothing.
    ASSERT_EQ(loaded.rows.size(), 3u);
    for (const auto& row : loaded.rows) {
        EXPECT_EQ(row[colEdit], "TEdit");
        EXPECT_EQ(row[colLook], "T");
    }
}

TEST(LoadFieldList, MissingSectionGivesNoRowsAndAnEmptyAlias) {
    auto loaded = LoadFieldList(Fixture("two_tables.ini"), "NOSUCH", false);
    EXPECT_TRUE(loaded.rows.empty());
    EXPECT_EQ(loaded.databaseName, "");
    // A missing file is treated like a missing section: no rows and no exception, so a caller
    // cannot tell the two apart by the result.
    EXPECT_TRUE(LoadFieldList(Fixture("no_such_file.ini"), "X", false).rows.empty());
}

// One description field and the grid cells expected from it. fieldLine is the text behind
// "Field0=", editKey the text behind "Edit0=", while editCell and letter are what the load must
// give.
struct EditKeyCase {
    const char* name;
    std::string fieldLine;
    std::string editKey; // empty: no Edit0 key at all
    std::string editCell;
    std::string letter;
};
VELKAR_PRINT_CASE_AS_NAME(EditKeyCase)

class EditKeys : public testing::TestWithParam<EditKeyCase> {};

// Builds a section with one field, with or without an Edit0 key, and loads it. With the key, its
// class name goes into the cell as spelt and decides the letter; without it, both come from the
// field type. So "tdbcombobox" stays in lower case and gives C, while ftGraphic without a key
// gives TDBImage and G.
TEST_P(EditKeys, ChooseTheClassAndLetter) {
    const auto& c = GetParam();
    TempDir dir;
    std::vector<std::string> lines = {"[T]", "Field0=" + c.fieldLine};
    if (!c.editKey.empty())
        lines.push_back("Edit0=" + c.editKey);
    WriteBytes(dir / "d.ini", CrlfLines(lines));
    auto rows = LoadFieldList(dir / "d.ini", "T", false).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][colEdit], c.editCell);
    EXPECT_EQ(rows[0][colLook], c.letter);
}

// Two pairs of cases look alike but differ. An Edit0 key of TDBEdit gives a blank as letter, where
// a string field without the key gives an empty one. TDBMemo named by the key gives no letter,
// where ftMemo without the key gives M.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeys,
    testing::Values(
        EditKeyCase{"ComboAnyCase", "\"A\",ftString,5,false", "tdbcombobox", "tdbcombobox", "C"},
        EditKeyCase{"MemoClassHasNoLetter", "\"A\",ftMemo,5,false", "TDBMemo", "TDBMemo", ""},
        EditKeyCase{"UnknownClass", "\"A\",ftString,5,false", "TDBLookupCombo", "TDBLookupCombo", ""},
        EditKeyCase{"EditIsABlank", "\"A\",ftString,5,false", "TDBEdit", "TDBEdit", " "},
        EditKeyCase{"LookupClass", "\"A\",ftString,5,false", "TRxDBLookupCombo", "TRxDBLookupCombo", "L"},
        EditKeyCase{"StringWithoutKey", "\"A\",ftString,5,false", "", "TDBEdit", ""},
        EditKeyCase{"DateTimeIsNoDate", "\"A\",ftDateTime,0,false", "", "TDBEdit", ""},
        EditKeyCase{"Memo", "\"A\",ftMemo,0,false", "", "TDBMemo", "M"},
        EditKeyCase{"Graphic", "\"A\",ftGraphic,0,false", "", "TDBImage", "G"},
        EditKeyCase{"UnknownType", "\"A\",ftText,0,false", "", "TDBEdit", ""}),
    [](const testing::TestParamInfo<EditKeyCase>& info) { return info.param.name; });

TEST(LoadFieldList, LabelsRunsAndReloads) {
    TempDir dir;
    // Field0 has a name of 40 characters, to be cut to 32, and no Label0, so its label falls back
    // to the cut name. Label1 is present but empty, and that empty label must be kept rather than
    // replaced by "B". The type ftinteger must come out in its standard spelling.
    WriteBytes(dir / "d.ini",
               CrlfLines({"[T]", "Field0=\"" + std::string(40, 'X') + "\",ftString,1,false",
                          "Field1=\"B\",ftinteger,0,false", "Field3=\"D\",ftString,1,false", "Label1="}));
    auto rows = LoadFieldList(dir / "d.ini", "T", false).rows;
    ASSERT_EQ(rows.size(), 2u); // the run stops at the missing Field2
    EXPECT_EQ(rows[0][colName], std::string(32, 'X'));
    EXPECT_EQ(rows[0][colLabel], std::string(32, 'X'));
    EXPECT_EQ(rows[1][colLabel], "");
    EXPECT_EQ(rows[1][colType], "ftInteger");
}

TEST(SaveFieldList, Table2AfterALabelEditMatchesTheExpectedFile) {
    FixtureCopy copy("two_tables.ini");
    auto rows = LoadFieldList(copy.file, "TABLE2", false).rows;
    rows[0][colLabel] = "Customer number";
    SaveFieldList(copy.file, "TABLE2", rows);
    // Comparing the whole file as bytes also catches a change in another section or in the line
    // ends, which a second load would not show.
    EXPECT_EQ(ReadBytes(copy.file), ReadBytes(Fixture("two_tables_table2_saved.ini")));
}

TEST(SaveFieldList, LoadAndSaveWithoutEditsKeepRequiredFlagsAndPrecision) {
    TempDir dir;
    auto file = dir / "d.ini";
    // The values behind the name are type, size, an optional precision and the required flag. With
    // five values the fourth is the precision, with four it is the flag. The size of -1 comes back
    // as 65535, which is -1 taken as an unsigned 16-bit number.
    WriteBytes(file, CrlfLines({"[T]", "Field0=\"ID\",ftInteger,0,true", "Field1=\"PRICE\",ftBCD,8,2,false",
                                "Field2=\"P1\",ftBCD,8,1,false", "Field3=\"S\",ftString,-1,false"}));
    SaveFieldList(file, "T", LoadFieldList(file, "T", false).rows);
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("T", "Field0"), "\"ID\",ftInteger,0,true");
    EXPECT_EQ(ini.ReadString("T", "Field1"), "\"PRICE\",ftBCD,8,2,false");
    // A precision of 1 is no required mark: the fifth value says it.
    EXPECT_EQ(ini.ReadString("T", "Field2"), "\"P1\",ftBCD,8,1,false");
    EXPECT_EQ(ini.ReadString("T", "Field3"), "\"S\",ftString,65535,false");
    // The default "missing" tells an empty key from an absent one. Four rows fill Field0 to
    // Field3, and the save then writes an empty Field4, which ends the run for the next reader.
    EXPECT_EQ(ini.ReadString("T", "Field4", "missing"), "");
}

// The additions a description may hold beyond the classic keys: the grid's
// save rewrites the computed marks from its rows (a renamed field keeps its
// mark, a deleted one takes it along) and renames renamed fields in the
// foreign keys.
TEST(SaveFieldList, ComputedMarksAndForeignKeysFollowTheirFields) {
    TempDir dir;
    auto file = dir / "d.ini";
    const std::string foreignKey = "\"CUST_ID\", \"CUSTOMER\", \"ID\"";
    // Computed0 says "total" while the field is TOTAL: marks are matched to fields without regard
    // to case, as the flags below show.
    WriteBytes(file, CrlfLines({"[T]", "Field0=\"ID\",ftInteger,0,true", "Field1=\"QTY\",ftInteger,0,false",
                                "Field2=\"TOTAL\",ftInteger,0,false", "Field3=\"TWICE\",ftInteger,0,false",
                                "Field4=\"CUST_ID\",ftInteger,0,false", "Computed0=\"total\"",
                                "Computed1=\"TWICE\"", "ForeignKey0=" + foreignKey}));
    auto rows = LoadFieldList(file, "T", false).rows;
    ASSERT_EQ(rows.size(), 5u);
    std::vector<bool> computed;
    for (const auto& row : rows)
        computed.push_back(row.computed);
    EXPECT_EQ(computed, (std::vector<bool>{false, false, true, true, false}));

    // Three edits at once: TOTAL becomes SUM, it changes places with ID, and TWICE, still at index
    // 3, is erased. The rows are then SUM, QTY, ID, CUST_ID, so a row's mark can be told neither
    // from its old position nor from the name in the file.
    rows[2][colName] = "SUM";
    std::swap(rows[0], rows[2]);
    rows.erase(rows.begin() + 3); // TWICE
    SaveFieldList(file, "T", rows);
    IniFile ini(file);
    EXPECT_EQ(ReadRun(ini, "T", ComputedRun), std::vector<std::string>{"\"SUM\""});
    // Computed1 held TWICE before the save. It must now be present and empty, or a reader of the
    // run would still come upon the mark of the deleted field.
    EXPECT_EQ(ini.ReadString("T", "Computed1", "missing"), "");
    // The foreign key line must come through unchanged. Its last name, ID, is a field of CUSTOMER,
    // and its own field CUST_ID has only moved, not been renamed.
    EXPECT_EQ(ReadRun(ini, "T", ForeignKeyRun), std::vector<std::string>{foreignKey});
    EXPECT_EQ(ReadForeignKeys(ini, "T"), (std::vector<ForeignKey>{{"CUST_ID", "CUSTOMER", "ID"}}));

    // A field of a foreign key renamed: the key names it as the field is named now.
    auto renamed = LoadFieldList(file, "T", false).rows;
    // Index 3 is CUST_ID, by the order of rows written in the save above.
    renamed[3][colName] = "CUSTOMER_ID";
    SaveFieldList(file, "T", renamed);
    // A fresh IniFile is opened because the one above was opened before this save.
    EXPECT_EQ(ReadForeignKeys(IniFile(file), "T"),
              (std::vector<ForeignKey>{{"CUSTOMER_ID", "CUSTOMER", "ID"}}));
    auto reloaded = LoadFieldList(file, "T", false).rows;
    EXPECT_TRUE(reloaded[0].computed);
    EXPECT_FALSE(reloaded[2].computed);

    // The last mark gone: the run ends at its first key.
    reloaded[0].computed = false;
    SaveFieldList(file, "T", reloaded);
    EXPECT_EQ(IniFile(file).ReadString("T", "Computed0", "missing"), "");
    // A description that never had a mark gets no run.
    SaveFieldList(file, "U", reloaded);
    // New sections go to the end of the file, so a search that starts at [U] passes over the
    // Computed keys that section T still holds.
    std::string text = ReadBytes(file);
    EXPECT_EQ(text.find("Computed", text.find("[U]")), std::string::npos) << text;
}

TEST(SaveFieldList, DeletedRowsAreNotReadBack) {
    FixtureCopy copy("two_tables.ini");
    auto rows = LoadFieldList(copy.file, "CUSTOMER.DB", false).rows;
    ScriptedPrompter yes;
    yes.confirmAnswers = {true};
    // Row 1 is COMPANY, the middle one of three. An ASSERT is used because the checks after the
    // save mean nothing if the row is still there.
    ASSERT_TRUE(DeleteFieldRow(rows, 1, yes));
    SaveFieldList(copy.file, "CUSTOMER.DB", rows);
    auto reloaded = LoadFieldList(copy.file, "CUSTOMER.DB", false).rows;
    ASSERT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded[1][colName], "ADDED");
    // The load numbers rows by their place in the run, so ADDED, which was 3, is now 2. The empty
    // Field2 checked next ends the run where the third field used to stand.
    EXPECT_EQ(reloaded[1][colNumber], "2");
    EXPECT_EQ(IniFile(copy.file).ReadString("CUSTOMER.DB", "Field2", "missing"), "");
}

TEST(SaveFieldList, NameWithADoubleQuoteIsRefusedAndNothingIsWritten) {
    FixtureCopy copy("two_tables.ini");
    // The bytes are taken before the save so that the last line can show that the refusal came
    // before anything reached the disk.
    std::string before = ReadBytes(copy.file);
    auto rows = LoadFieldList(copy.file, "TABLE2", false).rows;
    // Names stand between double quotes in a Field line, so a quote inside the name would end it
    // early on the next load. The message counts from 1 and calls rows[1] "Field 2".
    rows[1][colName] = "NA\"ME";
    try {
        SaveFieldList(copy.file, "TABLE2", rows);
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Field 2 (NA\"ME): a field name cannot hold a double quote. Nothing was saved.");
        // A refusal, not a failed write: the wizard must not offer to go on without saving.
        EXPECT_EQ(e.kind(), DescriptionError::Kind::Refused);
    }
    EXPECT_EQ(ReadBytes(copy.file), before);
}

TEST(SaveFieldList, CellsThatWouldBreakALineAreRefusedAndNothingIsWritten) {
    // One bad input per case: cell goes into the given column of the second row, section is the
    // table saved to, and message is the full error text.
    struct Case {
        std::string section;
        FieldColumn column;
        std::string cell;
        std::string message;
    };
    // Control characters are spelt out in the messages, so a line break in a cell cannot break the
    // message. "TDB\x01" and "Edit" are separate literals because a hex escape swallows the hex
    // digits behind it, here E and d. A bracket in the table name would close the section header
    // too early. Sizes must be plain digits from 0 to 65535: 65536 is one too many, and "-0", " 5"
    // and an empty cell are refused although a lenient parser would take them.
    const Case cases[] = {
        {"TABLE2", colName, "NA\r\nME",
         "Field 2 (NA\\r\\nME): a field name cannot hold a control character (\\r). Nothing was saved."},
        {"TABLE2", colLabel, "two\nlines",
         "Field 2 (NAME): the Label cannot hold a control character (\\n). Nothing was saved."},
        {"TABLE2", colEdit,
         "TDB\x01"
         "Edit",
         "Field 2 (NAME): the Edit class cannot hold a control character (\\x01). Nothing was saved."},
        {"TABLE]2", colLabel, "fine",
         "Table TABLE]2: a table name cannot hold a closing bracket ]. Nothing was saved."},
        // Any text but a size would be read back as 0 without a word.
        {"TABLE2", colSize, "\xCA\xEE\xE4",
         "Field 2 (NAME): Size 'Код' is not a whole number from 0 to 65535. Nothing was saved."},
        {"TABLE2", colSize, "65536",
         "Field 2 (NAME): Size '65536' is not a whole number from 0 to 65535. Nothing was saved."},
        {"TABLE2", colSize, "-1",
         "Field 2 (NAME): Size '-1' is not a whole number from 0 to 65535. Nothing was saved."},
        {"TABLE2", colSize, "-0",
         "Field 2 (NAME): Size '-0' is not a whole number from 0 to 65535. Nothing was saved."},
        {"TABLE2", colSize, "99999999999",
         "Field 2 (NAME): Size '99999999999' is not a whole number from 0 to 65535. Nothing was saved."},
        {"TABLE2", colSize, " 5",
         "Field 2 (NAME): Size ' 5' is not a whole number from 0 to 65535. Nothing was saved."},
        {"TABLE2", colSize, "",
         "Field 2 (NAME): Size '' is not a whole number from 0 to 65535. Nothing was saved."},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh copy, so a case that did write something cannot upset the ones
        // after it.
        FixtureCopy copy("two_tables.ini");
        std::string before = ReadBytes(copy.file);
        auto rows = LoadFieldList(copy.file, "TABLE2", false).rows;
        rows[1][c.column] = c.cell;
        try {
            SaveFieldList(copy.file, c.section, rows);
            // ADD_FAILURE records the failure and goes on; FAIL would return from the test and
            // leave the remaining cases untried.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const DescriptionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(ReadBytes(copy.file), before);
    }
}

// The index lines follow the grid: a renamed field is renamed in them, and
// the indexes on a deleted field alone go with it when the user says Yes.
TEST(SaveFieldList, IndexLinesFollowRenamedAndDeletedFields) {
    struct Case {
        const char* name;
        bool answer;
        std::vector<std::string> indexes; // Index0, Index1, ... after the save
    };
    // On Yes the ByCompany line goes and ByDate moves up from Index2 to Index1, because a gap
    // would end the run. On No all three stay, and ByCompany still names the deleted COMPANY. The
    // empty last entry is the key that ends the run. CUSTNO is renamed in both cases, so Index0
    // names NUMBER in both.
    const Case cases[] = {
        {"Yes", true, {"\"\", \"NUMBER\", ixPrimary, ixUnique", "\"ByDate\", \"ADDED\"", ""}},
        {"No",
         false,
         {"\"\", \"NUMBER\", ixPrimary, ixUnique", "\"ByCompany\", \"COMPANY\", ixCaseInsensitive",
          "\"ByDate\", \"ADDED\"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureCopy copy("two_tables.ini");
        auto rows = LoadFieldList(copy.file, "CUSTOMER.DB", false).rows;
        rows[0][colName] = "NUMBER";
        // The row is erased directly rather than through DeleteFieldRow, which asks a question of
        // its own; the one question expected below is the save's.
        rows.erase(rows.begin() + 1); // COMPANY
        ScriptedPrompter prompter;
        prompter.confirmAnswers = {c.answer};
        SaveFieldList(copy.file, "CUSTOMER.DB", rows, &prompter);
        // The question is asked once and lists just the index of the deleted field. The index on
        // the renamed field must not turn up in it, so a rename is not mistaken for a deletion.
        EXPECT_EQ(
            prompter.questions,
            std::vector<std::string>{"Delete the indexes of the deleted fields too ?\nByCompany (COMPANY)"});
        IniFile ini(copy.file);
        for (std::size_t j = 0; j < c.indexes.size(); ++j)
            EXPECT_EQ(ini.ReadString("CUSTOMER.DB", RunKey("Index", int(j))), c.indexes[j]) << j;
    }
}

// A field renamed back and forth, an index on several fields, an expression
// index: only the names of fields that changed are replaced, and nothing is
// asked when no field was deleted.
TEST(SaveFieldList, RenamesReachIndexesOnSeveralFieldsButNotExpressions) {
    TempDir dir;
    auto file = dir / "t.ini";
    WriteBytes(file,
               CrlfLines({"[T]", "Field0=\"A\",ftInteger,0,false", "Field1=\"B\",ftString,10,false",
                          "Index0=\"AB\",\"A;B\",ixUnique", "Index1=\"UB\", \"UPPER(B)\", ixExpression"}));
    auto rows = LoadFieldList(file, "T", false).rows;
    // The two names are exchanged, which catches a save that replaces one name after the other:
    // "A;B" would become "B;B" and then "A;A". All names have to be mapped in one step to give
    // "B;A".
    rows[0][colName] = "B";
    rows[1][colName] = "A";
    ScriptedPrompter prompter;
    SaveFieldList(file, "T", rows, &prompter);
    EXPECT_TRUE(prompter.shown.empty());
    IniFile ini(file);
    // A line that is rewritten gets a blank after each comma between its values, though it was
    // loaded without. The expression below still says UPPER(B), even though that field is now
    // called A.
    EXPECT_EQ(ini.ReadString("T", "Index0"), "\"AB\", \"B;A\", ixUnique");
    EXPECT_EQ(ini.ReadString("T", "Index1"), "\"UB\", \"UPPER(B)\", ixExpression");
    EXPECT_EQ(ini.ReadString("T", "Field0"), "\"B\",ftInteger,0,false");
}

// An index on several fields names a deleted field as surely as one on it
// alone: it goes with the field on Yes (creating the table would refuse it),
// and stays on No; an index on the other fields stays either way.
TEST(SaveFieldList, AnIndexOnSeveralFieldsGoesWithAnyOfThemDeleted) {
    // The indexes are AB on B and A, and BC on B and C, and field A is deleted. On Yes AB goes and
    // BC moves up to Index0. On No both stay, and with no rename their lines keep the spacing they
    // were loaded with.
    const struct {
        bool answer;
        std::vector<std::string> indexes; // Index0, Index1, ... after the save
    } cases[] = {
        {true, {"\"BC\",\"B;C\"", ""}},
        {false, {"\"AB\",\"B;A\",ixUnique", "\"BC\",\"B;C\"", ""}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto file = dir / "t.ini";
        WriteBytes(file, CrlfLines({"[T]", "Field0=\"A\",ftInteger,0,false", "Field1=\"B\",ftString,10,false",
                                    "Field2=\"C\",ftString,10,false", "Index0=\"AB\",\"B;A\",ixUnique",
                                    "Index1=\"BC\",\"B;C\""}));
        auto rows = LoadFieldList(file, "T", false).rows;
        rows.erase(rows.begin()); // A
        ScriptedPrompter prompter;
        prompter.confirmAnswers = {c.answer};
        SaveFieldList(file, "T", rows, &prompter);
        // A stands second in the index, so this also shows that every field of the list is
        // compared, not just the first.
        EXPECT_EQ(prompter.questions,
                  std::vector<std::string>{"Delete the indexes of the deleted fields too ?\nAB (B;A)"});
        IniFile ini(file);
        for (std::size_t j = 0; j < c.indexes.size(); ++j)
            EXPECT_EQ(ini.ReadString("T", RunKey("Index", int(j))), c.indexes[j]) << c.answer << " " << j;
    }
}

TEST(SaveFieldList, UndescribedTableGetsASectionButNoTablesEntry) {
    FixtureCopy copy("two_tables.ini");
    SaveFieldList(copy.file, "NEWONE", {});
    IniFile ini(copy.file);
    // Even an empty list of rows writes Field0, as the empty key that ends the run. KeyExists is
    // asked because the value alone would not tell an empty key from an absent one.
    EXPECT_TRUE(ini.KeyExists("NEWONE", "Field0"));
    EXPECT_EQ(ini.ReadString("Tables", "Name3"), "");
}

TEST(FieldRowEditing, AddAppendsNumberedDefaults) {
    // Two blank rows are enough: the new number comes from the count of rows, not from their
    // cells, so the next ones are 3 and 4.
    FieldRows rows(2);
    ScriptedPrompter p;
    p.confirmAnswers = {true, true};
    ASSERT_TRUE(AddFieldRow(rows, p));
    ASSERT_TRUE(AddFieldRow(rows, p));
    EXPECT_EQ(rows[2].cells, (Cells{"3", "Field3", "FieldLabel3", "TDBEdit", "+", "ftString", "10", ""}));
    EXPECT_EQ(rows[3][colName], "Field4");
    EXPECT_EQ(p.questions, (std::vector<std::string>{"Add New Field to Table Description ?",
                                                     "Add New Field to Table Description ?"}));
    // A Field line holds the name, type, size and required flag. The label and the edit class are
    // not part of it, as they have Label and Edit keys of their own.
    EXPECT_EQ(FieldLineOf(rows[2]), "\"Field3\",ftString,10,false");
}

TEST(FieldRowEditing, NoChangesNothing) {
    FieldRows rows(3);
    // No answers are scripted, and both calls below must come back as refused with the rows
    // untouched.
    ScriptedPrompter no;
    EXPECT_FALSE(AddFieldRow(rows, no));
    EXPECT_FALSE(DeleteFieldRow(rows, 0, no));
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(no.questions.back(), "Delete current Field from Table Description ?");
}

TEST(FieldRowEditing, DeleteMovesLaterRowsUpWithTheirCells) {
    FieldRows rows;
    for (int i = 1; i <= 3; ++i) {
        rows.push_back(MakeNewFieldRow(i));
        // Each row gets a different letter, so the checks after the deletion can tell which row
        // ended up where.
        rows.back()[colLook] = std::string(KindLetter(ControlKind(i)));
    }
    ScriptedPrompter yes;
    // One answer is for each deletion tried. The second Yes is still at hand for the empty grid,
    // so the false there comes from having no row to delete, not from a refusal.
    yes.confirmAnswers = {true, true};
    ASSERT_TRUE(DeleteFieldRow(rows, 0, yes));
    // The number moves up with its row and is not counted anew: the first row now says 2. Numbers
    // are made afresh when the saved file is loaded again.
    EXPECT_EQ(rows[0][colNumber], "2");
    EXPECT_EQ(rows[0][colLook], "C");
    EXPECT_EQ(rows[1][colLook], "L");
    FieldRows none;
    EXPECT_FALSE(DeleteFieldRow(none, 0, yes));
}

TEST(ControlKinds, LettersAndTheCycle) {
    EXPECT_EQ(KindFromLetter("d"), ControlKind::DbDateEdit);
    // The first letter decides and the rest is ignored. What is no known letter, whether empty, a
    // blank or X, falls back to DbEdit.
    EXPECT_EQ(KindFromLetter("Dx"), ControlKind::DbDateEdit);
    EXPECT_EQ(KindFromLetter("E"), ControlKind::DbEdit);
    EXPECT_EQ(KindFromLetter(""), ControlKind::DbEdit);
    EXPECT_EQ(KindFromLetter("X"), ControlKind::DbEdit);
    EXPECT_EQ(KindFromLetter(" "), ControlKind::DbEdit);
    // Indexed by kind: 0 to 3 form a ring, while 4 leads to 5, 5 to 6 and 6 back into the ring at
    // 0. Stepping on from 0 therefore does not reach 4 to 6. A new kind needs an entry here, as
    // the loop reads up to ControlKindCount.
    const int next[] = {1, 2, 3, 0, 5, 6, 0};
    for (int k = 0; k < ControlKindCount; ++k)
        EXPECT_EQ(NextKind(ControlKind(k)), ControlKind(next[k])) << "kind " << k;
}

} // namespace
