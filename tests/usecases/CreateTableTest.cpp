/*
 * Checks that a description in an ini file becomes a real table in each kind of storage, and that
 * a refused description makes none. Describe writes the ini file, CreateTableFromDescription or
 * CreateSelectedTable makes the table, and the scripted prompter records what the user was asked
 * and told. Where a round trip matters, the new table is described again into a second ini file
 * and the two are compared. The ini files, the file tables and the databases opened directly lie
 * in a temporary folder that belongs to one test.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "DbTestSupport.h"
#include "DescriptionError.h"
#include "DescriptionList.h"
#include "DriverKinds.h"
#include "EngineError.h"
#include "EngineSession.h"
#include "IniFile.h"
#include "SqlServerTestSupport.h"
#include "TestSupport.h"
#include "platform/Win1251.h"
#include "usecases/CreateTable.h"
#include "usecases/DescribeTables.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

// Spelled as UTF-8 bytes, so the expected text does not depend on how the compiler reads the
// source file.
const std::string Ok = "\xD0\x9E\xD0\x9A!"; // ОК!

// The order of the members matters: session and ini take their paths from dir, so dir is built
// first. It is also destroyed last, after the session that works in it.
class TableCreatorTest : public ::testing::Test {
protected:
    TempDir dir;
    EngineSession session{dir / "aliases.ini"};
    fs::path ini = dir / "velkar.ini";
    ScriptedPrompter prompter;

    // Writes the whole ini file anew with a single section listed as Name1, so a second call in
    // the same test drops the earlier description. The keys are raw lines such as Field0=...,
    // which lets a test leave a gap in the numbers or omit the Type line.
    void Describe(const std::string& section, const std::vector<std::string>& keys) {
        std::vector<std::string> lines{"[Tables]", "Name1=" + section, "", "[" + section + "]"};
        lines.insert(lines.end(), keys.begin(), keys.end());
        WriteBytes(ini, CrlfLines(lines));
    }
};

// A description made by hand, created in each storage and described again,
// gives the same field and index lines.
struct RoundTrip {
    const char* storage;
    const char* database; // "" for the test's folder, else an alias
    const char* name;
    // Written as the Type line and expected back word for word, so the SQL cases must come back as
    // ttDefault.
    const char* type;
    // The position in the vector is the number of the key: the first entry becomes Field0, the
    // next Field1.
    std::vector<std::string> fields;
    std::vector<std::string> indexes;
};

// Reads prefix0, prefix1 and so on up to the first empty value; with Field0, Field1 and Field3
// present it gives two values. Since the result is compared with the full expected list, a line
// too many fails the test just as a lost or changed one does.
std::vector<std::string> ReadRun(const IniFile& ini, const std::string& section, const char* prefix) {
    std::vector<std::string> values;
    for (int i = 0;; ++i) {
        std::string v = ini.ReadString(section, prefix + std::to_string(i));
        if (v.empty())
            return values;
        values.push_back(v);
    }
}

TEST_F(TableCreatorTest, CreatedTablesDescribeWithTheSameLinesInEveryStorage) {
    // The numbers after a type are the size and, where there is a second one, the precision. The
    // dBASE case expects ftBCD,2,10 with both, the Paradox case ftBCD,2 with the size alone, so a
    // precision added or lost on the way through the storage fails the comparison.
    const RoundTrip cases[] = {
        {"Paradox",
         "",
         "CUSTOMER.DB",
         "ttParadox",
         {"\"CUSTNO\",ftFloat,0,false", "\"COMPANY\",ftString,30,false", "\"ADDED\",ftDate,0,false",
          "\"NOTE\",ftMemo,40,false", "\"PRICE\",ftBCD,2,false", "\"" + CyrCena + "\",ftCurrency,0,false"},
         {"\"\", \"CUSTNO;COMPANY\", ixPrimary, ixUnique"}},
        {"dBASE",
         "",
         "GOODS.DBF",
         "ttDBase",
         {"\"NAME\",ftString,20,false", "\"PRICE\",ftBCD,2,10,false", "\"QTY\",ftInteger,0,false",
          "\"NOTE\",ftMemo,0,false", "\"DAY\",ftDate,0,false", "\"OK\",ftBoolean,0,false",
          "\"FLAG\",ftBCD,0,1,false"},
         {}},
        {"text",
         "",
         "PRICES.TXT",
         "ttASCII",
         {"\"CODE\",ftString,8,false", "\"PRICE\",ftBCD,2,false", "\"AT\",ftDateTime,0,false"},
         {}},
        {"SQLite",
         "DEMO",
         "ORDERS",
         "ttDefault",
         {"\"ID\",ftAutoInc,0,false", "\"NAME\",ftString,40,true", "\"PRICE\",ftBCD,2,false",
          "\"PHOTO\",ftGraphic,0,false", "\"WHEN\",ftDateTime,0,true", "\"NOTE\",ftFmtMemo,0,false"},
         {"\"\", \"ID\", ixPrimary, ixUnique", "\"BYNAME\", \"NAME\", ixUnique, ixCaseInsensitive",
          "\"BYWHEN\", \"WHEN;NAME\", ixDescending",
          "\"BYUPPER\", \"upper(NAME)\", ixDescending, ixExpression"}},
        {"Firebird",
         "FBDEMO",
         "ORDERS",
         "ttDefault",
         {"\"ID\",ftAutoInc,0,false",        "\"NAME\",ftString,40,true",
          "\"QTY\",ftSmallint,0,false",      "\"COUNT\",ftInteger,0,false",
          "\"OK\",ftBoolean,0,false",        "\"WEIGHT\",ftFloat,0,false",
          "\"PRICE\",ftBCD,2,12,false",      "\"DAY\",ftDate,0,false",
          "\"AT\",ftTime,0,false",           "\"WHEN\",ftDateTime,0,true",
          "\"CODE\",ftBytes,4,false",        "\"TAG\",ftVarBytes,8,false",
          "\"DATA\",ftBlob,0,false",         "\"NOTE\",ftMemo,80,false",
          "\"PHOTO\",ftGraphic,0,false",     "\"RTF\",ftFmtMemo,0,false",
          "\"OLE\",ftParadoxOle,0,false",    "\"DOLE\",ftDBaseOle,0,false",
          "\"TYPED\",ftTypedBinary,0,false", "\"" + CyrCena + "\",ftBCD,4,18,false",
          "\"TOTAL\",ftBCD,2,10,true"},
         {"\"\", \"ID\", ixPrimary, ixUnique", "\"BYNAME\", \"NAME\", ixUnique, ixCaseInsensitive",
          "\"BYWHEN\", \"WHEN;NAME\", ixDescending", "\"BYTOTAL\", \"QTY * PRICE\", ixExpression",
          "\"BYNOTE\", \"NAME || 'x'\", ixDescending, ixCaseInsensitive, ixExpression"}},
    };
    // The cases with an empty database create their files in the working directory, so it has to
    // be the test's folder before the loop starts.
    WorkingDirectory cwd(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storage);
        std::vector<std::string> keys{std::string("Type=") + c.type};
        // Numbered from 0 without a gap, because a run of keys ends at the first missing number.
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            keys.push_back("Field" + std::to_string(i) + "=" + c.fields[i]);
        for (std::size_t i = 0; i < c.indexes.size(); ++i)
            keys.push_back("Index" + std::to_string(i) + "=" + c.indexes[i]);
        Describe(c.name, keys);
        ASSERT_TRUE(CreateTableFromDescription(session, ini, c.name, c.database, prompter));
        // The cases share one prompter and its messages pile up, so only the last one belongs to
        // this case.
        EXPECT_EQ(prompter.messages.back(), Ok);

        fs::path again = dir / "again.ini";
        // Without this the file would still hold the sections of the cases before, and ORDERS,
        // which is used by two storages, would raise an overwrite question.
        fs::remove(again);
        ASSERT_TRUE(DescribeTable(session, again, c.database, c.name, c.name, prompter));
        IniFile described(again);
        EXPECT_EQ(described.ReadString(c.name, "Type"), c.type);
        // These lines were read from the stored table and not copied from the first ini file, so
        // equality means that the storage itself kept the types, sizes and flags.
        EXPECT_EQ(ReadRun(described, c.name, "Field"), c.fields);
        EXPECT_EQ(ReadRun(described, c.name, "Index"), c.indexes);
    }
}

TEST_F(TableCreatorTest, AnExistingTableIsReplacedOnlyAfterAYes) {
    Describe("PEOPLE.DBF", {"Type=ttDBase", "Field0=\"ID\",ftInteger,0,false"});
    std::string db = dir.path().string();
    ASSERT_TRUE(CreateTableFromDescription(session, ini, "PEOPLE.DBF", db, prompter));
    // The extra bytes mark this very file: they are still there after a refusal and gone once the
    // table has been made anew.
    WriteBytes(dir / "PEOPLE.DBF", ReadBytes(dir / "PEOPLE.DBF") + "precious data");
    // No answer is queued, so the prompter says No. The lower-case name must still find
    // PEOPLE.DBF, also where file names differ by case, and the question repeats the name as it
    // was given.
    EXPECT_FALSE(CreateTableFromDescription(session, ini, "people.dbf", db, prompter));
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Table people.dbf already exists. Replace it ?"});
    EXPECT_NE(ReadBytes(dir / "PEOPLE.DBF").find("precious data"), std::string::npos);

    prompter.confirmAnswers = {true};
    EXPECT_TRUE(CreateTableFromDescription(session, ini, "PEOPLE.DBF", db, prompter));
    EXPECT_EQ(ReadBytes(dir / "PEOPLE.DBF").find("precious data"), std::string::npos);
    // Three calls but two messages: a refused replacement is not followed by any.
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{Ok, Ok}));
}

TEST_F(TableCreatorTest, WhatTheStorageCannotHoldIsRefusedBeforeAnyQuestionOrWrite) {
    Describe("PEOPLE.DBF",
             {"Type=ttDBase", "Field0=\"ID\",ftInteger,0,false", "Index0=\"\", \"ID\", ixPrimary"});
    // The text is checked as well as the type, since it has to name the table and the part of it
    // that the storage cannot hold.
    try {
        CreateTableFromDescription(session, ini, "PEOPLE.DBF", dir.path().string(), prompter);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "Table PEOPLE.DBF, primary index: dBASE tables have no primary index");
    }
    // An empty record means the refusal came before the prompter was used at all, even for a
    // message.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(fs::exists(dir / "PEOPLE.DBF"));
}

TEST_F(TableCreatorTest, AnExpressionIndexOnAStorageWithoutThemIsRefusedBeforeTheCreate) {
    Describe("P.DB", {"Field0=\"ID\",ftInteger,0,false", "Index0=\"UP\", \"upper(ID)\", ixExpression"});
    EXPECT_THROW(CreateTableFromDescription(session, ini, "P.DB", dir.path().string(), prompter),
                 EngineError);
    // A create that failed only on reaching the index would leave P.DB behind with its fields and
    // no index.
    EXPECT_FALSE(fs::exists(dir / "P.DB"));
}

TEST_F(TableCreatorTest, ADescriptionWithoutFieldsIsCorrupted) {
    // The run starts at Field0, so a lone Field1 counts as no fields at all.
    Describe("EMPTY", {"Field1=\"ID\",ftInteger,0,false"});
    EXPECT_FALSE(CreateTableFromDescription(session, ini, "EMPTY", dir.path().string(), prompter));
    // An empty table name ends in the same message, with nothing after the colon.
    EXPECT_FALSE(CreateTableFromDescription(session, ini, "", dir.path().string(), prompter));
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{"Table description is corrupted: EMPTY",
                                                           "Table description is corrupted: "}));
    EXPECT_TRUE(session.TableNames(dir.path().string()).empty());
}

TEST_F(TableCreatorTest, TheFieldRunStopsAtTheFirstGapAndADefaultTableIsParadox) {
    // Field2 is missing, so the run ends after NAME, and LOST must not become a third column.
    Describe("TABLE2", {"Field0=\"ID\",ftInteger,0,false", "Field1=\"NAME\",ftString,10,false",
                        "Field3=\"LOST\",ftString,10,false", "Index0=\"\",\"ID\", ixPrimary, ixUnique"});
    WorkingDirectory cwd(dir.path());
    ASSERT_TRUE(CreateTableFromDescription(session, ini, "TABLE2", "", prompter));
    // Neither the name nor a Type line says what kind of table this is. Finding it as TABLE2.DB
    // shows both the default storage and the extension it adds.
    TableLocation where = session.Locate("", "TABLE2.DB", ttParadox);
    EXPECT_EQ(where.driver->Read(where.table).fields,
              (FieldDescriptionList{Field("ID", ftInteger), Field("NAME", ftString, 10)}));
}

TEST_F(TableCreatorTest, TheCreateButtonAsksFirstAndCreatesInTheChosenPlace) {
    Describe("T.DBF", {"Field0=\"ID\",ftInteger,0,false"});
    fs::create_directory(dir / "data");
    fs::create_directory(dir / "cwd");
    // A third folder, different from data, so that the two places a table can go to are told apart
    // by where T.DBF turns up.
    WorkingDirectory cwd(dir / "cwd");
    std::string data = (dir / "data").string();
    // With nothing selected the user gets a message instead of a question, and no answer is used
    // up.
    EXPECT_FALSE(CreateSelectedTable(session, ini, std::nullopt, false, "", data, prompter));
    // The flag picks the place: true takes the alias DEMO, false takes the folder even though an
    // alias is given, as the second of the three questions shows. No answer is queued yet, so this
    // one is refused.
    EXPECT_FALSE(CreateSelectedTable(session, ini, "T.DBF", true, "DEMO", data, prompter));
    prompter.confirmAnswers = {true, true};
    EXPECT_TRUE(CreateSelectedTable(session, ini, "T.DBF", false, "DEMO", data, prompter));
    // The empty folder text is the working directory, as the command line's --directory asks.
    EXPECT_TRUE(CreateSelectedTable(session, ini, "T.DBF", false, "", "", prompter));
    // Messages and questions stand here in one order, which proves that each table is announced
    // after its own question and that the No for DEMO was followed by nothing.
    EXPECT_EQ(prompter.shown, (std::vector<std::string>{
                                  "Select Table From INI file Table List",
                                  "Create Table T.DBF with DB Alias DEMO ?",
                                  "Create Table T.DBF in directory " + data + " ?",
                                  Ok + "\nTable T.DBF was created in " + data,
                                  "Create Table T.DBF in current directory ?",
                                  Ok + "\nTable T.DBF was created in " + (dir / "cwd").string(),
                              }));
    EXPECT_TRUE(fs::exists(dir / "data" / "T.DBF"));
    EXPECT_TRUE(fs::exists(dir / "cwd" / "T.DBF"));
}

// The description readers keep 32 characters of a name: a longer one would
// make a table with the name cut short, so it is refused before anything is made.
TEST_F(TableCreatorTest, ANameLongerThanADescriptionKeepsIsRefusedBeforeAnythingIsMade) {
    const std::string longName(49, 'N');
    Describe("T", {"Field0=\"ID\",ftInteger,0,false", "Field1=\"" + longName + "\",ftInteger,0,false"});
    EXPECT_EQ(EngineErrorOf([&] { CreateTableFromDescription(session, ini, "T", "DEMO", prompter); }),
              "Table T: the field name " + longName +
                  " has 49 characters, and a description keeps at most 32; "
                  "shorten it");
    // The new description has a short field name again, so the index name is the one thing left to
    // refuse.
    Describe("T", {"Field0=\"ID\",ftInteger,0,false", "Index0=\"" + longName + "\", \"ID\""});
    EXPECT_EQ(EngineErrorOf([&] { CreateTableFromDescription(session, ini, "T", "DEMO", prompter); }),
              "Table T: the index name " + longName +
                  " has 49 characters, and a description keeps at most 32; "
                  "shorten it");
    // Covers both attempts: a table left by either of them would be listed here.
    EXPECT_TRUE(session.TableNames("DEMO").empty());
    EXPECT_TRUE(prompter.shown.empty());
}

// Makes a table as another program would: SQLite through a connection of the
// test's own, Firebird through isql.
void MadeOutside(const fs::path& database, bool firebird, const std::string& sql) {
    // isql runs a statement once it reads the semicolon, which the callers leave out. An empty
    // result is what a successful run gives.
    if (firebird) {
        ASSERT_EQ(RunIsql(database.string(), sql + ";"), "");
        return;
    }
    {
        // The inner block ends db and query before removeDatabase is called; Qt requires that no
        // object still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
        db.setDatabaseName(QString::fromStdString(database.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QString::fromStdString(sql))) << sql;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));
}

// A SQL table and its description name the same table both ways: a
// description with a file extension makes the table without it, and a
// table described keeps its own spelling, so creating that description
// again replaces the table instead of making a second one beside it.
TEST_F(TableCreatorTest, SqlTablesAndTheirDescriptionsNameTheSameTable) {
    // Table names pass through the session and the descriptions in Windows-1251, while SQL text
    // and the questions shown are UTF-8. That is why the same name is converted in some places
    // below and not in others.
    const std::string zakazy = "\xC7\xE0\xEA\xE0\xE7\xFB"; // Заказы, Windows-1251
    struct Case {
        const char* alias;
        const char* file;
        bool firebird;
    } cases[] = {{"DEMO", "demo.sqlite", false}, {"FBDEMO", "fbdemo.fdb", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        // The Type line says ttParadox, yet the alias decides where the table goes: it lands in
        // the SQL database.
        Describe("CUSTOMER.DB", {"Type=ttParadox", "Field0=\"CUSTNO\",ftInteger,0,false"});
        ASSERT_TRUE(CreateTableFromDescription(session, ini, "CUSTOMER.DB", c.alias, prompter));
        EXPECT_EQ(session.TableNames(c.alias), std::vector<std::string>{"CUSTOMER"});

        // The quotes keep the lower case. Firebird would turn an unquoted name into capitals, and
        // the check on spelling would then prove nothing.
        MadeOutside(dir / c.file, c.firebird, "CREATE TABLE \"customers\" (\"id\" INTEGER)");
        MadeOutside(dir / c.file, c.firebird, "CREATE TABLE \"" + Win1251ToUtf8(zakazy) + "\" (ID INTEGER)");
        fs::path again = dir / (std::string(c.alias) + ".ini");
        AddAllTableDescriptions(session, again, c.alias, session.TableNames(c.alias), prompter);
        // The list ends with an empty entry after the last name.
        EXPECT_EQ(LoadDescriptionList(again),
                  (std::vector<std::string>{"CUSTOMER", "customers", zakazy, ""}));
        // One Yes for each of the two replacements below; if the existing table were not
        // recognised, no question would be asked and the answers would be left over.
        prompter.confirmAnswers = {true, true};
        // c_str gives both elements the same type, which the braced list needs.
        for (const std::string name : {"customers", zakazy.c_str()})
            ASSERT_TRUE(CreateTableFromDescription(session, again, name, c.alias, prompter));
        EXPECT_EQ(prompter.questions.back(),
                  "Table " + Win1251ToUtf8(zakazy) + " already exists. Replace it ?");
        // Still three names: a replacement made under another spelling would have added a fourth.
        EXPECT_EQ(session.TableNames(c.alias), (std::vector<std::string>{"CUSTOMER", "customers", zakazy}));
    }
}

} // namespace
} // namespace velkar::test
