/*
 * Checks how the structure of existing tables is written into a description file and how the list
 * of names in that file is kept. SetUp makes a Paradox and a dBASE table; a test then describes
 * one table with AddTableDescription or several with AddAllTableDescriptions and reads the file
 * back key by key. The prompter starts without answers, so an overwrite question a test did not
 * plan for counts as No. Tests of refusals and failed writes compare the bytes of the file before
 * and after, so that even a partial write shows.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "DescriptionError.h"
#include "DescriptionList.h"
#include "DriverKinds.h"
#include "EngineError.h"
#include "EngineSession.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "usecases/DescribeTables.h"
#include "usecases/NewDescriptions.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

class TableDescriberTest : public ::testing::Test {
protected:
    TempDir dir;
    EngineSession session{dir / "aliases.ini"};
    fs::path ini = dir / "velkar.ini";
    // The folder as text serves as the database name in the calls and is expected back as
    // Databasename.
    std::string db = dir.path().string();
    ScriptedPrompter prompter;

    // The driver objects last for one statement each; what remains is the table files, which the
    // session later finds in the folder by name.
    void SetUp() override {
        ParadoxDriver(dir.path())
            .Create("CUSTOMER.DB", {{Field("CUSTNO", ftFloat), Field("COMPANY", ftString, 30)},
                                    {Index("", "CUSTNO", PrimaryUnique)}});
        // Here the flag stands between size 2 and precision 10, while the description line puts
        // both numbers first: ftBCD,2,10,false.
        DbaseDriver(dir.path()).Create("goods.dbf", {{Field("PRICE", ftBCD, 2, false, 10)}, {}});
    }
    // Collects values up to the first missing or empty key. Leftover keys that were emptied
    // therefore end the run, and those that were not would show up as extra fields.
    std::vector<std::string> ReadRun(const char* prefix) {
        IniFile file(ini);
        std::vector<std::string> run;
        for (int i = 0; !file.ReadString("CUSTOMER.DB", prefix + std::to_string(i)).empty(); ++i)
            run.push_back(file.ReadString("CUSTOMER.DB", prefix + std::to_string(i)));
        return run;
    }
    // The default tells an absent key from one that is present with an empty value, a difference
    // that many checks below rest on. A new IniFile is opened for each call, so the value comes
    // from the disk as it is now.
    std::string Read(const std::string& section, const std::string& key) {
        return IniFile(ini).ReadString(section, key, "<missing>");
    }
};

TEST_F(TableDescriberTest, WritesTypeDatabaseFieldsLabelsAndIndexes) {
    // The list returned is the one in the file after the write, closed by an empty entry.
    EXPECT_EQ(AddTableDescription(session, ini, db, "CUSTOMER.DB", prompter),
              (std::vector<std::string>{"CUSTOMER.DB", ""}));
    EXPECT_EQ(Read("Tables", "Name1"), "CUSTOMER.DB");
    EXPECT_EQ(Read("CUSTOMER.DB", "Type"), "ttParadox");
    EXPECT_EQ(Read("CUSTOMER.DB", "Databasename"), db);
    EXPECT_EQ(Read("CUSTOMER.DB", "Field0"), "\"CUSTNO\",ftFloat,0,false");
    EXPECT_EQ(Read("CUSTOMER.DB", "Field1"), "\"COMPANY\",ftString,30,false");
    EXPECT_EQ(Read("CUSTOMER.DB", "Label0"), "CUSTNO");
    EXPECT_EQ(Read("CUSTOMER.DB", "Label1"), "COMPANY");
    EXPECT_EQ(Read("CUSTOMER.DB", "Index0"), "\"\", \"CUSTNO\", ixPrimary, ixUnique");
    // Labels are filled in from the field names, but no Edit key is made up for a new description.
    EXPECT_EQ(Read("CUSTOMER.DB", "Edit0"), "<missing>");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TableDescriberTest, DbaseFloatsAreDescribedAsBcdWithTheirPrecision) {
    AddTableDescription(session, ini, db, "goods.dbf", prompter);
    // The section name is in capitals although the table was asked for as goods.dbf.
    EXPECT_EQ(Read("GOODS.DBF", "Type"), "ttDBase");
    EXPECT_EQ(Read("GOODS.DBF", "Field0"), "\"PRICE\",ftBCD,2,10,false");
}

// The code page of a dBASE table's text goes into its description, where
// the Lazarus forms learn it: the one the table declares, else the one
// chosen for tables that declare none (866 unless the user chose another).
// A Paradox table's description has none.
TEST_F(TableDescriberTest, DbaseTablesAreDescribedWithTheCodePageOfTheirText) {
    DbaseDriver(dir.path()).Create("plain.dbf", {{Field("NAME", ftString, 10)}, {}});
    // The case of the file name on disk is not taken for granted: the loop picks the entry that is
    // really there, so the patch below changes the table the session will read.
    fs::path plain = dir / "PLAIN.DBF";
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename() == "plain.dbf" || entry.path().filename() == "PLAIN.DBF")
            plain = entry.path();
    std::string bytes = ReadBytes(plain);
    bytes[29] = 0; // declares no code page
    WriteBytes(plain, bytes);
    struct Case {
        std::optional<unsigned> chosen;
        const char* table;
        const char* section;
        const char* expected;
    };
    // goods.dbf keeps the code page that the driver declared in it, 1251. plain.dbf follows the
    // session: 866 when nothing is chosen, 1252 once that is set.
    for (const Case& c : {Case{std::nullopt, "goods.dbf", "GOODS.DBF", "1251"},
                          Case{std::nullopt, "plain.dbf", "PLAIN.DBF", "866"},
                          Case{1252u, "plain.dbf", "PLAIN.DBF", "1252"}}) {
        fs::remove(ini); // a description written anew, with no question
        // One session serves all the cases, so the choice must take effect on the next table
        // described and not only when the session is built.
        session.SetUndeclaredCodePage(c.chosen);
        AddTableDescription(session, ini, db, c.table, prompter);
        EXPECT_EQ(Read(c.section, "TextCodePage"), c.expected) << c.table;
    }
    AddTableDescription(session, ini, db, "CUSTOMER.DB", prompter);
    EXPECT_EQ(Read("CUSTOMER.DB", "TextCodePage"), "<missing>");
}

TEST_F(TableDescriberTest, AnExistingDescriptionIsRewrittenOnlyAfterAYes) {
    // The old description is longer than the new one will be, with three fields against two and
    // two indexes against one, so there are keys past the new count to look at. It is listed as
    // customer.db, which must count as the same table as CUSTOMER.DB.
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=OTHER", "Name2=customer.db", "", "[CUSTOMER.DB]",
                               "Field0=\"A\",ftInteger,0,false", "Field1=\"B\",ftInteger,0,false",
                               "Field2=\"C\",ftInteger,0,false", "Label0=a", "Label1=b", "Label2=c",
                               "Edit2=TDBEdit", "Index0=\"\", \"A\", ixPrimary", "Index1=\"BYB\", \"B\""}));
    const std::string before = ReadBytes(ini);
    // With no answer queued this is a No, and the file must stay the same to the byte.
    AddTableDescription(session, ini, db, "CUSTOMER.DB", prompter);
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Table description exists. Overwrite ?"});
    EXPECT_EQ(ReadBytes(ini), before);

    prompter.confirmAnswers = {true};
    AddTableDescription(session, ini, db, "CUSTOMER.DB", prompter);
    EXPECT_EQ(Read("Tables", "Name2"), "customer.db") << "the table keeps its place";
    EXPECT_EQ(Read("Tables", "Name3"), "<missing>");
    EXPECT_EQ(Read("CUSTOMER.DB", "Field1"), "\"COMPANY\",ftString,30,false");
    // Empty and not missing: the keys are kept, and an empty value is enough to end a run.
    EXPECT_EQ(Read("CUSTOMER.DB", "Field2"), "") << "old keys past the new count keep empty values";
    EXPECT_EQ(Read("CUSTOMER.DB", "Label2"), "");
    EXPECT_EQ(Read("CUSTOMER.DB", "Edit2"), "");
    EXPECT_EQ(Read("CUSTOMER.DB", "Index1"), "");
}

TEST_F(TableDescriberTest, AnUnlistedSectionCountsAsNewAndKeepsItsHigherKeys) {
    // The section has lines but no entry in [Tables], so it does not count as an existing
    // description and no question is asked.
    WriteBytes(ini, CrlfLines({"[CUSTOMER.DB]", "Field0=x", "Field1=y", "Field2=\"OLD\",ftInteger,0,false"}));
    AddTableDescription(session, ini, db, "CUSTOMER.DB", prompter);
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(Read("Tables", "Name1"), "CUSTOMER.DB");
    // Field2 follows directly on the two new fields; had it kept its value, the run would have
    // three.
    EXPECT_EQ(ReadRun("Field"),
              (std::vector<std::string>{"\"CUSTNO\",ftFloat,0,false", "\"COMPANY\",ftString,30,false"}))
        << "x and y are overwritten, and OLD does not join the new run";
}

TEST_F(TableDescriberTest, ATableThatCannotBeOpenedLeavesTheFileAsItWas) {
    WriteBytes(ini,
               CrlfLines({"[Tables]", "Name1=GHOST.DB", "", "[GHOST.DB]", "Field0=\"A\",ftInteger,0,false"}));
    const std::string before = ReadBytes(ini);
    // The Yes makes sure that the failed opening, and not a refusal, is what keeps the file
    // unchanged.
    prompter.confirmAnswers = {true};
    EXPECT_THROW(AddTableDescription(session, ini, db, "GHOST.DB", prompter), EngineError);
    EXPECT_EQ(ReadBytes(ini), before);
}

TEST_F(TableDescriberTest, AFailedWriteIsReportedAndLeavesTheFileWhole) {
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=OTHER"}));
    const std::string before = ReadBytes(ini);
    // The write breaks off after 10 bytes, with the rest of the new text still to come. If the old
    // file were written over in place, the comparison at the end would find it cut short.
    IniFile::SimulateWriteFailureAfter(10);
    try {
        AddTableDescription(session, ini, db, "CUSTOMER.DB", prompter);
        ADD_FAILURE() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini.string() + ": No space left on device");
    }
    IniFile::StopSimulatingWriteFailure();
    EXPECT_EQ(ReadBytes(ini), before);
}

// One case: a table to be made in SQLite with the given names, and the complete message expected
// when it is described.
struct RefusedName {
    // Becomes part of the test's name, where gtest accepts letters, digits and underscores but no
    // spaces.
    const char* name;
    std::string table;
    FieldDescription field;
    IndexDefList indexes;
    std::string message;
};

// Built on the fixture, so each case gets a folder, a session and a prompter of its own.
class RefusedNames : public TableDescriberTest, public testing::WithParamInterface<RefusedName> {};

// A name from storage that a description line cannot hold is refused before
// anything of the table is written, and the message shows it escaped.
TEST_P(RefusedNames, NothingOfTheTableIsWritten) {
    const RefusedName& c = GetParam();
    // SQLite accepts line breaks, quotes and brackets in names, so the table itself can be made
    // and the refusal has to come from the description side.
    SqliteDriver(dir / "demo.sqlite").Create(c.table, {{c.field}, c.indexes});
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=OTHER"}));
    const std::string before = ReadBytes(ini);
    try {
        AddTableDescription(session, ini, "DEMO", c.table, prompter);
        // Unlike FAIL this does not leave the test, so the bytes of the file are still compared.
        ADD_FAILURE() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(ReadBytes(ini), before);
}

// The cases vary which name is bad, that of the table, a field or an index, and which character
// makes it so. For A\r\nB the message shows both escapes in the name but blames only the first bad
// character, \r. The escape character has no short form and appears as \x1B; in the literal
// BY\x1BID the escape ends before the I, which is not a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNames,
    testing::Values(
        RefusedName{"LineBreakInAFieldName",
                    "Q",
                    Field("A\r\nB", ftInteger),
                    {},
                    "Table Q: the field name A\\r\\nB holds a control character (\\r), which a description "
                    "line cannot hold"},
        RefusedName{
            "QuoteInAFieldName",
            "Q",
            Field("A\"B", ftInteger),
            {},
            "Table Q: the field name A\"B holds a double quote, which a description line cannot hold"},
        RefusedName{
            "BracketInATableName",
            "A]B",
            Field("ID", ftInteger),
            {},
            "Table A]B: the table name holds a closing bracket ], which a description line cannot hold"},
        RefusedName{"TabInATableName",
                    "A\tB",
                    Field("ID", ftInteger),
                    {},
                    "Table A\\tB: the table name holds a control character (\\t), which a description line "
                    "cannot hold"},
        RefusedName{
            "ControlCharacterInAnIndexName",
            "Q",
            Field("ID", ftInteger),
            {Index("BY\x1BID", "ID", {})},
            "Table Q: the index name BY\\x1BID holds a control character (\\x1B), which a description "
            "line cannot hold"}),
    [](const testing::TestParamInfo<RefusedName>& info) { return info.param.name; });

TEST_F(TableDescriberTest, AddAllRefusesAForgedFileNameAndGoesOnWithTheNextTable) {
    // A file whose name would write a section of its own into the description file.
    DbaseDriver(dir.path()).Create("GOOD.DBF", {{Field("ID", ftInteger)}, {}});
    // Written as it is after Name1=, this name would break into lines of its own and open a second
    // [GOOD.DBF] section that declares ttParadox.
    const std::string evil = "EVIL\n[GOOD.DBF]\nType=ttParadox\nZ.DBF";
    fs::copy_file(dir / "GOOD.DBF", dir / evil);
    // The bad name comes first, so the description of GOOD.DBF shows that the run went on after
    // the failure.
    AddAllResult r = AddAllTableDescriptions(session, ini, db, {evil, "GOOD.DBF"}, prompter);
    ASSERT_EQ(r.failures.size(), 1u);
    // The failure keeps the name as it was passed in, line breaks included; only the message has
    // it escaped.
    EXPECT_EQ(r.failures[0].first, evil);
    EXPECT_EQ(r.failures[0].second,
              "Table EVIL\\n[GOOD.DBF]\\nType=ttParadox\\nZ.DBF: the table name holds a "
              "control character (\\n), which a description line cannot hold");
    EXPECT_EQ(r.descriptionList, (std::vector<std::string>{"GOOD.DBF", ""}));
    // The type of the real table, not the one the file name tried to put in.
    EXPECT_EQ(Read("GOOD.DBF", "Type"), "ttDBase");
    EXPECT_EQ(ReadBytes(ini).find("EVIL"), std::string::npos);
}

TEST_F(TableDescriberTest, NamesListsRefuseANameThatCannotBeASectionName) {
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=A"}));
    const std::string before = ReadBytes(ini);
    // The acceptable name comes first, so an unchanged file means that the whole list is checked
    // before anything is written.
    EXPECT_THROW(AddTableNames(ini, {"GOOD.DB", "BAD\r.DB"}), DescriptionError);
    EXPECT_EQ(ReadBytes(ini), before);
}

TEST_F(TableDescriberTest, AWriterReReadsTheFileUnderTheLock) {
    // What another program wrote between the question and the write stays.
    class Meddling : public ScriptedPrompter {
    public:
        fs::path file;
        bool Confirm(const std::string& text, PromptIcon icon) override {
            // Runs while the question is open, between the first reading of the file and the write
            // that follows the answer.
            IniFile(file).WriteString("Tables", "Name2", "THEIRS");
            return ScriptedPrompter::Confirm(text, icon);
        }
    } meddling;
    meddling.file = ini;
    meddling.confirmAnswers = {true};
    // CUSTOMER.DB has to be listed already, or no question would be asked and the other program's
    // write would never take place.
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=CUSTOMER.DB"}));
    AddTableDescription(session, ini, db, "CUSTOMER.DB", meddling);
    // THEIRS survives only if the file is read again after the answer; writing back the copy read
    // before the question would lose it.
    EXPECT_EQ(LoadDescriptionList(ini), (std::vector<std::string>{"CUSTOMER.DB", "THEIRS", ""}));
    EXPECT_EQ(Read("CUSTOMER.DB", "Field0"), "\"CUSTNO\",ftFloat,0,false");
}

// The file as read for the question is written as it is only when nobody
// wrote it since: another program's file of the same size put in its place
// while the question was open is seen, and read again.
TEST_F(TableDescriberTest, AddAllSeesAFileReplacedWhileItAsked) {
    class Meddling : public ScriptedPrompter {
    public:
        fs::path file;
        ConfirmAnswer ConfirmForAll(const std::string& text, PromptIcon icon) override {
            std::string bytes = ReadBytes(file);
            // Both words have six letters, so the size stays the same and a comparison of sizes
            // alone would miss the change.
            bytes.replace(bytes.find("OTHERS"), 6, "THEIRS");
            WriteBytes(fs::path(file.string() + ".theirs"), bytes);
            // The rename puts a different file under the same path in one step, instead of
            // changing the old one in place.
            fs::rename(fs::path(file.string() + ".theirs"), file);
            return ScriptedPrompter::ConfirmForAll(text, icon);
        }
    } meddling;
    meddling.file = ini;
    // The queue for ConfirmForAll stays empty, so the base class takes this Yes by way of Confirm.
    meddling.confirmAnswers = {true};
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=CUSTOMER.DB", "Name2=OTHERS.DB", "", "[CUSTOMER.DB]",
                               "Field0=\"OLD\",ftString,1,false"}));
    AddAllResult r = AddAllTableDescriptions(session, ini, db, {"CUSTOMER.DB"}, meddling);
    // Holding THEIRS.DB and not OTHERS.DB, the list shows that the replaced file was read again
    // before the new description went in.
    EXPECT_EQ(r.descriptionList, (std::vector<std::string>{"CUSTOMER.DB", "THEIRS.DB", ""}));
    EXPECT_EQ(LoadDescriptionList(ini), r.descriptionList);
    EXPECT_EQ(Read("CUSTOMER.DB", "Field0"), "\"CUSTNO\",ftFloat,0,false");
}

TEST_F(TableDescriberTest, AnEmptyTableNameIsReported) {
    AddTableDescription(session, ini, db, "", prompter);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Table Name is empty"});
    // The refusal comes before any write, so not even an empty file is created.
    EXPECT_FALSE(fs::exists(ini));
}

TEST_F(TableDescriberTest, TheTypeComesFromTheDescriptionName) {
    EXPECT_EQ(TableTypeOfDescriptionName("A.DBF"), ttDBase);
    EXPECT_EQ(TableTypeOfDescriptionName("a.db"), ttParadox);
    // The .DB stands inside the name and not at its end, and it is tested for before .TXT.
    EXPECT_EQ(TableTypeOfDescriptionName("A.DB.TXT"), ttParadox) << "the first test that holds wins";
    EXPECT_EQ(TableTypeOfDescriptionName("notes.txt"), ttASCII);
    // No known extension leaves the default type, which is how SQL tables are described.
    EXPECT_EQ(TableTypeOfDescriptionName("ORDERS"), ttDefault);
}

TEST_F(TableDescriberTest, AddAllGoesOnAfterFailuresAndReportsProgress) {
    std::vector<std::pair<int, int>> steps;
    // A good table, an empty name, a missing table and another good one: the last shows that
    // neither kind of trouble ends the run.
    AddAllResult r = AddAllTableDescriptions(session, ini, db, {"CUSTOMER.DB", "", "GHOST.DB", "goods.dbf"},
                                             prompter, [&](int done, int total) {
                                                 // Called once for each name, the empty and the
                                                 // failed one included, so done runs from 1 to 4 with
                                                 // a total of 4. Returning true lets the run go on.
                                                 steps.emplace_back(done, total);
                                                 return true;
                                             });
    EXPECT_EQ(r.descriptionList, (std::vector<std::string>{"CUSTOMER.DB", "GOODS.DBF", ""}));
    // The empty name is not among the failures; it is reported through the prompter instead.
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].first, "GHOST.DB");
    // rfind with position 0 matches only at the start. The rest of the message depends on the
    // temporary folder and is left out of the comparison.
    EXPECT_EQ(r.failures[0].second.rfind("Table GHOST.DB: no such table in ", 0), 0u) << r.failures[0].second;
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Table Name is empty"});
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_FALSE(r.cancelled);
}

// Tables whose descriptions leave something out: a production index flag
// with no .MDX beside the table.
TEST_F(TableDescriberTest, WhatADescriptionLeavesOutIsSaidOnceAfterAddAll) {
    for (const char* table : {"A.DBF", "B.DBF"}) {
        DbaseDriver(dir.path()).Create(table, {{Field("ID", ftInteger)}, {}});
        std::string bytes = ReadBytes(dir / table);
        bytes[28] = 1; // "has a production index"
        WriteBytes(dir / table, bytes);
    }
    AddAllResult r = AddAllTableDescriptions(session, ini, db, {"A.DBF", "goods.dbf", "B.DBF"}, prompter);
    // A run over many tables gathers its remarks in the result, so the caller can show them
    // together at the end.
    EXPECT_EQ(prompter.messages, std::vector<std::string>{}) << "no box per table";
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0].rfind("Table A.DBF: ", 0), 0u) << r.warnings[0];
    EXPECT_EQ(r.warnings[1].rfind("Table B.DBF: ", 0), 0u) << r.warnings[1];
    EXPECT_EQ(r.descriptionList, (std::vector<std::string>{"A.DBF", "GOODS.DBF", "B.DBF", ""}))
        << "described all the same";
    // The run above has already described A.DBF, so adding it again asks first.
    prompter.confirmAnswers = {true}; // replace the description
    AddTableDescription(session, ini, db, "A.DBF", prompter);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{r.warnings[0]})
        << "Add of one table says it at once";
}

TEST_F(TableDescriberTest, AddAllNamesTablesWhoseDescriptionCouldNotBeWritten) {
    // A full disk for the whole run: every table described since the last
    // save is named, and the description file stays as it was.
    IniFile::SimulateWriteFailureAfter(10);
    AddAllResult r = AddAllTableDescriptions(session, ini, db, {"CUSTOMER.DB", "goods.dbf"}, prompter);
    IniFile::StopSimulatingWriteFailure();
    // The tables themselves were read without trouble; a failed save is kept apart from a failed
    // table.
    EXPECT_TRUE(r.failures.empty());
    ASSERT_EQ(r.saveFailures.size(), 1u) << "said once for all the tables it held";
    EXPECT_EQ(r.saveFailures[0].message, "Unable to write to " + ini.string() + ": No space left on device");
    // The names are those passed to the call, goods.dbf in small letters, and not the capitals
    // used for sections.
    EXPECT_EQ(r.saveFailures[0].tables, (std::vector<std::string>{"CUSTOMER.DB", "goods.dbf"}));
    // Only the closing empty entry: nothing reached the file, so no table is listed.
    EXPECT_EQ(r.descriptionList, (std::vector<std::string>{""}));
}

TEST_F(TableDescriberTest, AddAllCanBeCancelledBetweenTables) {
    // The callback comes after a table is done, so false at the first call stops the run with
    // CUSTOMER.DB described and goods.dbf untouched.
    AddAllResult r = AddAllTableDescriptions(session, ini, db, {"CUSTOMER.DB", "goods.dbf"}, prompter,
                                             [](int, int) { return false; });
    EXPECT_TRUE(r.cancelled);
    // Cancelling does not undo: what was finished before it is saved.
    EXPECT_EQ(r.descriptionList, (std::vector<std::string>{"CUSTOMER.DB", ""}));
}

TEST_F(TableDescriberTest, AddAllAsksOnceForEachExistingDescriptionNamingIt) {
    AddAllTableDescriptions(session, ini, db, {"CUSTOMER.DB", "goods.dbf"}, prompter);
    // The first run found no descriptions and asked nothing; this one finds both. Each answer is
    // No for want of a script, and a plain No does not settle the next table.
    AddAllTableDescriptions(session, ini, db, {"CUSTOMER.DB", "goods.dbf"}, prompter);
    const std::string question = "Table description exists. Overwrite ?\n";
    EXPECT_EQ(prompter.questions,
              (std::vector<std::string>{question + "CUSTOMER.DB", question + "GOODS.DBF"}));
}

TEST_F(TableDescriberTest, AddAllTakesAnAnswerToAllForTheRestOfTheRun) {
    AddAllTableDescriptions(session, ini, db, {"CUSTOMER.DB", "goods.dbf"}, prompter);
    struct Case {
        ConfirmAnswer first;
        // Empty stands for the test's own folder, whose path is known only at run time; it is
        // replaced by db further down.
        const char* databaseAfter;
    };
    for (Case c : {Case{ConfirmAnswer::NoToAll, "stale"}, Case{ConfirmAnswer::YesToAll, ""}}) {
        // Marks both descriptions, so that afterwards a kept one still says stale and a rewritten
        // one has the real folder.
        for (const char* section : {"CUSTOMER.DB", "GOODS.DBF"})
            IniFile(ini).WriteString(section, "Databasename", "stale");
        prompter.questions.clear();
        // A single answer is queued. If the run asked about the second table too, a second
        // question would be recorded and the count below would fail.
        prompter.confirmForAllAnswers = {c.first};
        AddAllTableDescriptions(session, ini, db, {"CUSTOMER.DB", "goods.dbf"}, prompter);
        EXPECT_EQ(prompter.questions.size(), 1u);
        std::string expected = *c.databaseAfter ? c.databaseAfter : db;
        EXPECT_EQ(Read("CUSTOMER.DB", "Databasename"), expected);
        EXPECT_EQ(Read("GOODS.DBF", "Databasename"), expected);
    }
}

// A SQL database's computed columns and foreign keys go into the
// description; described again after they are gone, their runs end at the
// first key, and every table stays listed once.
TEST_F(TableDescriberTest, AddAllKeepsComputedColumnsAndForeignKeysAndEmptiesThemWhenGone) {
    // The session was built before this file existed, so the alias must be picked up later. The
    // relative database path is taken from the test's folder, where the statements below open the
    // same file.
    WriteBytes(dir / "aliases.ini", "[LITE]\r\nDriver=SQLITE\r\nDatabase=lite.sqlite\r\n");
    auto exec = [&](const std::vector<QString>& statements) {
        {
            // Inside this block db is the Qt connection and hides the fixture's member of that
            // name. The block ends before removeDatabase, when no object may still use the
            // connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
            db.setDatabaseName(QString::fromStdString((dir / "lite.sqlite").string()));
            ASSERT_TRUE(db.open());
            for (const QString& sql : statements) {
                QSqlQuery query(db);
                ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outside"));
    };
    exec({QStringLiteral("CREATE TABLE Employee (EMP_NO INTEGER PRIMARY KEY, PAY INTEGER, "
                         "TWICE INTEGER GENERATED ALWAYS AS (PAY * 2))"),
          QStringLiteral(
              "CREATE TABLE Project (ID INTEGER PRIMARY KEY, LEADER INTEGER REFERENCES Employee)")});
    AddAllResult first = AddAllTableDescriptions(session, ini, "LITE", {"Employee", "Project"}, prompter);
    EXPECT_EQ(first.descriptionList, (std::vector<std::string>{"Employee", "Project", ""}));
    // TWICE is computed from PAY, and its name alone is written, without the expression.
    EXPECT_EQ(Read("Employee", "Computed0"), "\"TWICE\"");
    // The SQL names only the table Employee; the column EMP_NO is filled in from that table's
    // primary key.
    EXPECT_EQ(Read("Project", "ForeignKey0"), "\"LEADER\", \"Employee\", \"EMP_NO\"");
    EXPECT_EQ(Read("Project", "Computed0"), "<missing>");

    // Project goes first because it refers to Employee. Both tables then come back under their old
    // names, without the computed column and without the reference.
    exec({QStringLiteral("DROP TABLE Project"), QStringLiteral("DROP TABLE Employee"),
          QStringLiteral("CREATE TABLE Employee (EMP_NO INTEGER PRIMARY KEY, PAY INTEGER)"),
          QStringLiteral("CREATE TABLE Project (ID INTEGER PRIMARY KEY, LEADER INTEGER)")});
    // One answer covers both descriptions that already exist.
    prompter.confirmForAllAnswers = {ConfirmAnswer::YesToAll};
    AddAllResult again = AddAllTableDescriptions(session, ini, "LITE", {"Employee", "Project"}, prompter);
    EXPECT_EQ(again.descriptionList, (std::vector<std::string>{"Employee", "Project", ""}));
    // Empty and not missing, because the key had been written before; for Project, which never had
    // a computed column, no such key was made at all.
    EXPECT_EQ(Read("Employee", "Computed0"), "");
    EXPECT_EQ(Read("Project", "ForeignKey0"), "");
    EXPECT_EQ(Read("Employee", "Field1"), "\"PAY\",ftInteger,0,false");
}

TEST_F(TableDescriberTest, NamesAreListedInUpperCaseWithoutGapsAndWithoutChecks) {
    // Name3 is missing, so the list ends at B. The new names continue from there: X.DB becomes
    // Name3 and Y.DBF becomes Name4, in the place of UNREACHED.
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=A", "Name2=B", "Name4=UNREACHED"}));
    AddTableNames(ini, {"x.db", "", "Y.DBF"});
    // The second x.db is added although the name is already listed, and the empty name of the
    // first call left no entry.
    EXPECT_EQ(AddTableNames(ini, {"x.db"}),
              (std::vector<std::string>{"A", "B", "X.DB", "Y.DBF", "X.DB", ""}));
    EXPECT_EQ(Read("X.DB", "Field0"), "<missing>") << "no section is written";
}

TEST_F(TableDescriberTest, NewDescriptionProposesTheFirstFreeNumberAndWritesDefaultLines) {
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=A", "Name2=B"}));
    prompter.inputAnswers = {std::string("NEWONE")};
    auto list = AddNewDescription(ini, prompter);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<std::string>{"A", "B", "NEWONE", ""}));
    // The scripted prompter records the caption and the prompt but not the proposed name, which
    // needs a prompter of its own to be seen.
    EXPECT_EQ(prompter.shown, std::vector<std::string>{"Enter Table Name: New Table Name"});
    EXPECT_EQ(Read("NEWONE", "Field0"), "\"ID\",ftInteger,0,false");
    EXPECT_EQ(Read("NEWONE", "Field1"), "\"NAME\",ftString,10,false");
    EXPECT_EQ(Read("NEWONE", "Index0"), "\"\",\"ID\", ixPrimary, ixUnique");
    // No storage is written down, so the description leaves the choice to the default.
    EXPECT_EQ(Read("NEWONE", "Type"), "<missing>");
}

TEST_F(TableDescriberTest, NewDescriptionTakesTheProposalFromTheCommandLinePrompter) {
    // Answers with the proposal itself, like a user who accepts it unchanged, and keeps it for the
    // check.
    class Proposing : public ScriptedPrompter {
    public:
        std::string proposed;
        std::optional<std::string> InputText(const std::string&, const std::string&,
                                             const std::string& p) override {
            proposed = p;
            return p;
        }
    } proposing;
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=A", "Name2=B"}));
    AddNewDescription(ini, proposing);
    // Two names are listed, so 3 is the first free number, used both in the proposed name and in
    // the key Name3.
    EXPECT_EQ(proposing.proposed, "TABLE3");
    EXPECT_EQ(Read("Tables", "Name3"), "TABLE3");
}

TEST_F(TableDescriberTest, NewDescriptionRefusesEmptyNamesAndAsksBeforeOverwriting) {
    // Field1 is missing from the old section, so its run had ended at Field0 and Field2 lay unused
    // behind the gap.
    WriteBytes(ini, CrlfLines({"[Tables]", "Name1=OLD", "", "[OLD]", "Field0=\"X\",ftDate,0,false",
                               "Field2=\"Z\",ftDate,0,false", "Label0=x"}));
    const std::string before = ReadBytes(ini);
    // One answer for each of the four calls: a cancel, a name of blanks, and old twice. The first
    // old meets a No to the overwrite question, the second a Yes.
    prompter.inputAnswers = {std::nullopt, std::string("  "), std::string("old"), std::string("old")};
    EXPECT_FALSE(AddNewDescription(ini, prompter)) << "cancelled";
    EXPECT_FALSE(AddNewDescription(ini, prompter));
    EXPECT_FALSE(AddNewDescription(ini, prompter));
    EXPECT_EQ(ReadBytes(ini), before);
    // Only the blank name brings a message; a cancel passes in silence.
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Table Name is empty"});
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Table description exists. Overwrite ?"});

    prompter.confirmAnswers = {true};
    auto list = AddNewDescription(ini, prompter);
    ASSERT_TRUE(list);
    // Typed as old, the name is matched with OLD and the entry keeps its spelling.
    EXPECT_EQ(*list, (std::vector<std::string>{"OLD", ""})) << "listed once";
    EXPECT_EQ(Read("OLD", "Field0"), "\"ID\",ftInteger,0,false");
    // The new description fills Field1 and so closes the gap; with its old value Field2 would
    // become a third field.
    EXPECT_EQ(Read("OLD", "Field2"), "") << "a line past an old gap must not join the new run";
    EXPECT_EQ(Read("OLD", "Label0"), "");
}

} // namespace
} // namespace velkar::test
