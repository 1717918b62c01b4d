// The drivers against real servers started by scripts/test-servers.sh:
// PostgreSQL and Firebird. Each test skips, saying why, when its server
// could not be started.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <algorithm>
#include <functional>
#include <map>
#include <unistd.h>

#include "DescriptionList.h"
#include "DriverKinds.h"
#include "EngineError.h"
#include "EngineMessages.h"
#include "EngineSession.h"
#include "HostileExpressions.h"
#include "IniFile.h"
#include "LinkFields.h"
#include "PostgresDriver.h"
#include "SqlConnection.h"
#include "SqlNames.h"
#include "TestSupport.h"
#include "platform/Win1251.h"
#include "usecases/CreateTable.h"
#include "usecases/DescribeTables.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadRun(const IniFile& ini, const std::string& section, const char* prefix) {
    std::vector<std::string> values;
    for (int i = 0;; ++i) {
        std::string v = ini.ReadString(section, prefix + std::to_string(i));
        if (v.empty())
            return values;
        values.push_back(v);
    }
}

// A name of this test run, so the plain and the sanitized runs never meet.
std::string RunName(const std::string& base) {
    static int counter = 0;
    return base + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

class ServerTest : public ::testing::Test {
protected:
    TestServers servers;
    TempDir dir;
    fs::path aliasFile = dir / "aliases.ini";
    fs::path ini = dir / "velkar.ini";
    EngineSession session{aliasFile};
    ScriptedLogin login;
    ScriptedPrompter prompter;

    void SetUp() override { session.SetLoginProvider(&login); }

    std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const EngineError& e) {
            return e.what();
        }
        return "no error";
    }

    // Creates the description in database, describes the table back and compares the lines.
    void RoundTrip(const std::string& database, const std::string& table,
                   const std::vector<std::string>& fields, const std::vector<std::string>& indexes) {
        std::vector<std::string> lines{"[Tables]", "Name1=" + table, "", "[" + table + "]"};
        for (std::size_t i = 0; i < fields.size(); ++i)
            lines.push_back("Field" + std::to_string(i) + "=" + fields[i]);
        for (std::size_t i = 0; i < indexes.size(); ++i)
            lines.push_back("Index" + std::to_string(i) + "=" + indexes[i]);
        WriteBytes(ini, CrlfLines(lines));
        ASSERT_TRUE(CreateTableFromDescription(session, ini, table, database, prompter));
        fs::path again = dir / "again.ini";
        ASSERT_TRUE(DescribeTable(session, again, database, table, table, prompter));
        IniFile described(again);
        EXPECT_EQ(described.ReadString(table, "Type"), "ttDefault");
        EXPECT_EQ(ReadRun(described, table, "Field"), fields);
        EXPECT_EQ(ReadRun(described, table, "Index"), indexes);
    }
};

class PostgresTest : public ServerTest {
protected:
    std::string schema = RunName("velkar");

    void SetUp() override {
        ServerTest::SetUp();
        std::string missing = servers.Missing("VELKAR_TEST_PG");
        if (!missing.empty())
            GTEST_SKIP() << "PostgreSQL: " << missing;
        login.answer = Login{servers.Get("VELKAR_TEST_PG_USER"), servers.Get("VELKAR_TEST_PG_PASSWORD")};
        WriteBytes(aliasFile,
                   PostgresAlias(servers, "PG", servers.Get("VELKAR_TEST_PG_HOST"), schema) +
                       PostgresAlias(servers, "LOCAL", servers.Get("VELKAR_TEST_PG_SOCKET"), schema));
        ASSERT_EQ(RunPsql(servers, "", "CREATE SCHEMA " + schema + ";"), "");
    }

    void TearDown() override {
        if (!IsSkipped())
            RunPsql(servers, "", "DROP SCHEMA " + schema + " CASCADE;");
    }

    std::string Psql(const std::string& script) { return RunPsql(servers, schema, script); }
};

TEST_F(PostgresTest, EveryFieldTypeAndIndexOptionDescribesBackToTheSameLines) {
    RoundTrip("PG", "ORDERS",
              {"\"ID\",ftAutoInc,0,false", "\"NAME\",ftString,40,true", "\"QTY\",ftSmallint,0,false",
               "\"COUNT\",ftInteger,0,false", "\"OK\",ftBoolean,0,false", "\"WEIGHT\",ftFloat,0,false",
               "\"AMOUNT\",ftCurrency,0,false", "\"PRICE\",ftBCD,2,12,false", "\"ANY\",ftBCD,0,false",
               "\"DAY\",ftDate,0,false", "\"AT\",ftTime,0,false", "\"WHEN\",ftDateTime,0,true",
               "\"DATA\",ftBlob,0,false", "\"NOTE\",ftMemo,0,false", "\"qty2\",ftInteger,0,false",
               "\"" + CyrCena + "\",ftBCD,4,18,false"},
              {"\"\", \"ID\", ixPrimary, ixUnique", "\"BYNAME\", \"NAME\", ixUnique, ixCaseInsensitive",
               "\"BYWHEN\", \"WHEN;NAME\", ixDescending",
               "\"" + CyrCena + "\", \"" + CyrCena + "\", ixUnique",
               "\"BYCALC\", \"qty2 + 1\", ixDescending, ixExpression"});
    EXPECT_EQ(login.asked, 1) << "the password is asked once and kept for the run";
    EXPECT_EQ(login.askedUser, "velkar") << "the user name of the alias is proposed";
}

// Every table of the sample description file, created in every storage the
// sample aliases offer and in PostgreSQL: made, or refused before anything
// is written with a message that says what to change.
TEST_F(PostgresTest, EveryTableOfTheSampleFileCreatesInEveryStorageOrIsRefusedSayingWhy) {
    WriteBytes(aliasFile, ReadBytes(aliasFile) +
                              "[DEMO]\r\nDriver=SQLITE\r\nDatabase=demo.sqlite\r\n"
                              "[FBDEMO]\r\nDriver=FIREBIRD\r\nDatabase=fbdemo.fdb\r\nCharSet=WIN1251\r\n");
    fs::create_directory(dir / "folder");
    const fs::path sample = fs::path(VELKAR_EXAMPLES) / "velkar.ini";
    std::vector<std::string> tables = LoadDescriptionList(sample);
    tables.pop_back(); // the list's empty last entry
    const std::string folder = (dir / "folder").string();
    const std::string klienty = "\xCA\xEB\xE8\xE5\xED\xF2\xFB.DB"; // Клиенты.DB
    // storage -> table -> refusal ("" when made)
    const std::string unknown = ", field F_UNKNOWN: a ";
    std::map<std::string, std::map<std::string, std::string>> expected = {
        {"DEMO", {{"ALLTYPES.DB", "Table ALLTYPES" + unknown + "SQLite table has no field type ftUnknown"}}},
        {"FBDEMO",
         {
             {"ALLTYPES.DB", "Table ALLTYPES" + unknown + "Firebird table has no field type ftUnknown"},
         }},
        {"PG",
         {{"ALLTYPES.DB", "Table ALLTYPES" + unknown + "PostgreSQL table has no field type ftUnknown"},
          {klienty, "Table " + Utf8(SqlTableName(klienty)) +
                        ", field \xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE: a PostgreSQL table has no field type "
                        "ftGraphic (binary data is bytea, ftBlob)"}}},
        {folder,
         {{"ALLTYPES.DB", "Table ALLTYPES.DB" + unknown + "Paradox table has no field type ftUnknown"},
          {"EMPLOYEES", "Table EMPLOYEES.DB, field EMPNO: required fields of Paradox tables (.VAL) are not "
                        "supported; mark the field as not required"}}},
    };
    prompter.confirmAnswers.assign(100, true);
    for (auto& entry : expected) {
        const std::string& storage = entry.first; // a plain name: lambdas take it
        auto& refusals = entry.second;
        for (const auto& table : tables) {
            SCOPED_TRACE(storage + " " + Utf8(table));
            std::string refusal =
                ErrorOf([&] { CreateTableFromDescription(session, sample, table, storage, prompter); });
            std::string want = refusals.count(table) ? refusals[table] : "";
            EXPECT_EQ(refusal == "no error" ? "" : refusal, want);
            std::vector<std::string> made = session.TableNames(storage);
            bool listed = false;
            for (const auto& name : made)
                listed = listed || SameText1251(SqlTableName(name), SqlTableName(table));
            EXPECT_EQ(listed, want.empty());
        }
    }
    const std::string money = "Table ORDERS, field TOTAL: Firebird has no money type: ftCurrency is made "
                              "NUMERIC(18,4) and describes back as ftBCD,4,18";
    EXPECT_EQ(std::count(prompter.messages.begin(), prompter.messages.end(), money), 1);
}

TEST_F(PostgresTest, TablesMadeByPsqlDescribeToTheNearestTypes) {
    ASSERT_EQ(Psql(R"(
        CREATE TABLE customers (custno serial PRIMARY KEY, name char(20), city varchar(30) NOT NULL, big bigint,
          amount decimal(9,3), rate real, born timestamptz, memo text, "Цена" numeric(4,1),
          CONSTRAINT uq_city UNIQUE (city, name));
        CREATE INDEX byborn ON customers (born DESC);
        CREATE INDEX bycity ON customers (lower(city));
        CREATE INDEX bycalc ON customers ((custno * 2));
        CREATE VIEW bigones AS SELECT * FROM customers;
        CREATE TABLE "表" (x integer);)"),
              "");
    std::vector<std::string> names = session.TableNames("PG");
    EXPECT_EQ(names, std::vector<std::string>{"customers"})
        << "no views, no name without a Windows-1251 form";
    TableLocation where = session.Locate("PG", "customers", ttDefault);
    TableStructure s = where.driver->Read(where.table);
    EXPECT_EQ(s.fields,
              (FieldDescriptionList{Field("custno", ftAutoInc), Field("name", ftString, 20),
                                    Field("city", ftString, 30, true), Field("big", ftBCD, 0, false, 19),
                                    Field("amount", ftBCD, 3, false, 9), Field("rate", ftFloat),
                                    Field("born", ftDateTime), Field("memo", ftMemo),
                                    Field("\xD6\xE5\xED\xE0", ftBCD, 1, false, 4)}));
    EXPECT_EQ(s.indexes, (IndexDefList{Index("", "custno", PrimaryUnique),
                                       Index("uq_city", "city;name", OptionBit(ixUnique)),
                                       Index("byborn", "born", OptionBit(ixDescending)),
                                       Index("bycity", "city", OptionBit(ixCaseInsensitive)),
                                       Index("bycalc", "custno * 2", OptionBit(ixExpression))}));
}

// A column of a domain describes as the type the domain is made on, also
// through a domain of a domain, with the size and NOT NULL of the domains.
TEST_F(PostgresTest, ColumnsOfDomainsDescribeAsTheTypesUnderThem) {
    ASSERT_EQ(Psql(R"(
        CREATE DOMAIN amount AS numeric(10,2) NOT NULL;
        CREATE DOMAIN code AS varchar(8);
        CREATE DOMAIN short_code AS code;
        CREATE DOMAIN positive AS integer CHECK (VALUE > 0);
        CREATE TABLE priced (id positive, price amount, c short_code, n code NOT NULL, plain smallint);)"),
              "");
    TableLocation where = session.Locate("PG", "priced", ttDefault);
    EXPECT_EQ(where.driver->Read(where.table).fields,
              (FieldDescriptionList{Field("id", ftInteger), Field("price", ftBCD, 2, true, 10),
                                    Field("c", ftString, 8), Field("n", ftString, 8, true),
                                    Field("plain", ftSmallint)}));
}

// citext is text that compares without regard to case: its columns describe
// as text and an index on them as a case-insensitive index (the primary
// index stays one on fields).
TEST_F(PostgresTest, CitextColumnsAndTheirIndexesDescribeAsCaseInsensitive) {
    ASSERT_EQ(Psql("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public;"), "");
    ASSERT_EQ(Psql(R"(
        CREATE TABLE mails (address public.citext PRIMARY KEY, owner public.citext, note text);
        CREATE UNIQUE INDEX byowner ON mails (owner);
        CREATE INDEX bynote ON mails (note);)"),
              "");
    TableLocation where = session.Locate("PG", "mails", ttDefault);
    TableStructure s = where.driver->Read(where.table);
    EXPECT_EQ(s.fields, (FieldDescriptionList{Field("address", ftMemo, 0, true), Field("owner", ftMemo),
                                              Field("note", ftMemo)}));
    EXPECT_EQ(s.indexes,
              (IndexDefList{Index("", "address", PrimaryUnique),
                            Index("byowner", "owner", OptionBit(ixUnique) | OptionBit(ixCaseInsensitive)),
                            Index("bynote", "note", 0)}));
}

// Precision 0 is "any": a BCD field described without one (a Paradox
// table's) keeps its decimals in a numeric as wide as a Paradox BCD field.
// The size another storage gives a blob or memo (a Paradox memo's part in
// the table, a Firebird segment size) is taken and means nothing here.
TEST_F(PostgresTest, ABcdFieldWithoutAPrecisionKeepsItsDecimalsAndBlobSizesAreTaken) {
    TableLocation where = session.Locate("PG", "T", ttDefault);
    where.driver->Create(
        where.table,
        {{Field("A", ftBCD, 2), Field("B", ftBCD, 0), Field("M", ftMemo, 80), Field("D", ftBlob, 10)}, {}});
    EXPECT_EQ(where.driver->Read(where.table).fields,
              (FieldDescriptionList{Field("A", ftBCD, 2, false, 32), Field("B", ftBCD), Field("M", ftMemo),
                                    Field("D", ftBlob)}));
}

TEST_F(PostgresTest, WhatPostgresCannotHoldIsRefusedBeforeAnythingIsWritten) {
    TableLocation where = session.Locate("PG", "T", ttDefault);
    const struct {
        TableStructure structure;
        std::string message;
    } cases[] = {
        {{{Field("B", ftBytes, 4)}, {}},
         "Table T, field B: a PostgreSQL table has no field type ftBytes (binary data is bytea, ftBlob)"},
        {{{Field("W", ftWord)}, {}},
         "Table T, field W: a PostgreSQL table has no field type ftWord (unsigned 16-bit); use ftInteger"},
        {{{Field("M", ftDate, 20)}, {}},
         "Table T, field M: a PostgreSQL ftDate field has no size; leave it 0"},
        {{{Field("N", ftInteger), Field("S", ftString, 4)}, {Index("X", "N", OptionBit(ixCaseInsensitive))}},
         "Table T, index X: a case-insensitive PostgreSQL index indexes lower() of text fields, and N is no "
         "text field"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { where.driver->Create(where.table, c.structure); }), c.message);
    EXPECT_TRUE(session.TableNames("PG").empty());
}

TEST_F(PostgresTest, AFailedCreateLeavesTheOldTableAndItsRowsWhole) {
    ASSERT_EQ(Psql("CREATE TABLE \"T\" (\"ID\" integer); INSERT INTO \"T\" VALUES (7);"), "");
    TableLocation where = session.Locate("PG", "T", ttDefault);
    TableStructure broken{
        {Field("ID", ftInteger, 0, true)},
        {Index("", "ID", PrimaryUnique), Index("BAD", "nosuchfield + 1", OptionBit(ixExpression))}};
    EXPECT_EQ(ErrorOf([&] {
                  where.driver->Create(where.table, broken);
              }).rfind("Table T, index BAD: unable to create the index: ", 0),
              0u);
    EXPECT_NE(Psql("SELECT count(*) FROM \"T\" WHERE \"ID\" = 7;").find("1"), std::string::npos);
}

// Index expressions from a description file someone else wrote, each made
// to drop the table "victim": create refuses them before anything is sent
// and the table is whole.
TEST_F(PostgresTest, AHostileIndexExpressionInADescriptionNeverRunsAStatementOfItsOwn) {
    ASSERT_EQ(Psql("CREATE TABLE victim (x integer); INSERT INTO victim VALUES (7);"), "");
    for (const auto& h : HostileExpressions()) {
        WriteBytes(ini, CrlfLines({"[Tables]", "Name1=T", "", "[T]", "Field0=\"NAME\",ftString,20,false",
                                   "Index0=\"IXE\", \"" + h.expression + "\", ixExpression"}));
        EXPECT_EQ(ErrorOf([&] { CreateTableFromDescription(session, ini, "T", "PG", prompter); }),
                  "Table T, index IXE: the expression " + h.expression + " " + h.postgres);
    }
    EXPECT_EQ(Psql("SELECT x FROM victim;"), " x \n---\n 7\n(1 row)\n\n");
    EXPECT_EQ(session.TableNames("PG"), std::vector<std::string>{"victim"}) << "no table T was made";
    EXPECT_TRUE(prompter.shown.empty()) << "no \"ОК!\"";
}

// Qt's QPSQL driver sends a text as a simple query, which runs every
// statement in it; Velkar sends each statement as exactly one.
TEST_F(PostgresTest, AStatementIsSentAsExactlyOneWhateverItsTextHolds) {
    ASSERT_EQ(Psql("CREATE TABLE victim (x integer);"), "");
    LoginCache logins;
    logins.SetProvider(&login);
    SqlConnection connection(
        PostgresSettings("PG", servers.Get("VELKAR_TEST_PG_HOST"), servers.Get("VELKAR_TEST_PG_PORT"),
                         servers.Get("VELKAR_TEST_PG_DATABASE"), servers.Get("VELKAR_TEST_PG_USER"), 5),
        logins);
    QString two = QString::fromStdString("CREATE TABLE " + schema + ".made (x integer); DROP TABLE " +
                                         schema + ".victim");
    EXPECT_EQ(ErrorOf([&] { connection.Execute(two, "Unable to run"); }),
              "Unable to run: ERROR:  cannot insert multiple commands into a prepared statement");
    EXPECT_EQ(Psql("SELECT string_agg(tablename, ',') FROM pg_tables WHERE schemaname = '" + schema + "';"),
              " string_agg \n------------\n victim\n(1 row)\n\n");
}

TEST_F(PostgresTest, LoginsNeverLeaveMemoryAndFailClearly) {
    const std::string password = servers.Get("VELKAR_TEST_PG_PASSWORD");
    const std::string place = "the PostgreSQL server " + servers.Get("VELKAR_TEST_PG_HOST") + ":" +
                              servers.Get("VELKAR_TEST_PG_PORT") + " (database velkar_test)";
    // A server that trusts the local user asks nothing.
    EXPECT_TRUE(session.TableNames("LOCAL").empty());
    EXPECT_EQ(login.asked, 0);

    login.answer = Login{"velkar", "wrong" + password};
    std::string wrong = ErrorOf([&] { session.TableNames("PG"); });
    EXPECT_EQ(
        wrong.rfind("Alias PG: " + place + " refused the login of user velkar: wrong user name or password (",
                    0),
        0u)
        << wrong;
    login.answer.reset();
    EXPECT_EQ(ErrorOf([&] { session.TableNames("PG"); }),
              "Alias PG: " + place + " asks for the password of user velkar, and none was given");

    login.answer = Login{"velkar", password};
    EXPECT_TRUE(session.TableNames("PG").empty());
    EXPECT_EQ(login.asked, 3);
    EXPECT_EQ(ReadBytes(aliasFile).find(password), std::string::npos);
    EXPECT_EQ(wrong.find(password), std::string::npos);
}

// What a description cannot hold of a column or an index is said, naming it
// and what the description keeps.
TEST_F(PostgresTest, ColumnsAndIndexesADescriptionCannotHoldAreNamedInWarnings) {
    ASSERT_EQ(Psql(R"(
        CREATE TYPE mood AS ENUM ('ok', 'sad');
        CREATE TABLE t (id integer, m mood, tags integer[], span interval, ip inet, name varchar(20));
        CREATE UNIQUE INDEX "t.part" ON t (id) WHERE id > 0;
        CREATE INDEX "t.incl" ON t (id) INCLUDE (name);
        CREATE INDEX "t.hashed" ON t USING hash (name);
        CREATE INDEX "t.mixed" ON t (id, name DESC);)"),
              "");
    TableLocation where = session.Locate("PG", "t", ttDefault);
    EXPECT_EQ(
        where.driver->Read(where.table).warnings,
        (std::vector<std::string>{
            "Table t, field m: the PostgreSQL type mood has no field type; the description keeps it as "
            "ftUnknown",
            "Table t, field tags: the PostgreSQL type _int4 has no field type; the description keeps it as "
            "ftUnknown",
            "Table t, field span: the PostgreSQL type interval has no field type; the description keeps it "
            "as ftUnknown",
            "Table t, field ip: the PostgreSQL type inet has no field type; the description keeps it as "
            "ftUnknown",
            "Table t, index part: a partial index (WHERE) is described as one on every row",
            "Table t, index incl: its INCLUDE columns are left out",
            "Table t, index hashed: a hash index is described as a btree one",
            "Table t, index mixed: its columns sort in both directions, and the description keeps the "
            "first one's"}));
}

// Foreign keys go into the descriptions, and the link proposed for a
// master/detail form follows them though the names differ; a key to a table
// of another schema is said and left out.
TEST_F(PostgresTest, ForeignKeysAreDescribedAndLinkFieldsFollowThem) {
    const std::string other = schema + "_other";
    ASSERT_EQ(Psql("CREATE SCHEMA " + other + "; CREATE TABLE " + other + R"(.lang (code text PRIMARY KEY);
        CREATE TABLE employee (emp_no integer PRIMARY KEY, name varchar(20));
        CREATE TABLE customer (customer_id integer PRIMARY KEY, support_rep_id integer REFERENCES employee,
                               lang text REFERENCES )" +
                   other + ".lang);"),
              "");
    ASSERT_TRUE(DescribeTable(session, ini, "PG", "employee", "employee", prompter));
    ASSERT_TRUE(DescribeTable(session, ini, "PG", "customer", "customer", prompter));
    Psql("DROP SCHEMA " + other + " CASCADE;");
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"Table customer: the foreign key on lang refers to a "
                                       "table of the schema " +
                                       other + " and is left out"});
    IniFile described(ini);
    EXPECT_EQ(ReadRun(described, "customer", "ForeignKey"),
              std::vector<std::string>{"\"support_rep_id\", \"employee\", \"emp_no\""});
    EXPECT_EQ(ProposeLinkFields(described, "employee", "customer"),
              (LinkFields{{"support_rep_id", "emp_no"}}));
}

TEST_F(PostgresTest, ASchemaThatDoesNotExistIsSaidNotReadAsAnEmptyDatabase) {
    WriteBytes(aliasFile, PostgresAlias(servers, "PG", servers.Get("VELKAR_TEST_PG_HOST"), "nosuch") +
                              PostgresAlias(servers, "LOCAL", servers.Get("VELKAR_TEST_PG_SOCKET"), schema));
    EXPECT_EQ(ErrorOf([&] { session.TableNames("PG"); }),
              "The schema nosuch does not exist in the PostgreSQL server " +
                  servers.Get("VELKAR_TEST_PG_HOST") + ":" + servers.Get("VELKAR_TEST_PG_PORT") +
                  " (database velkar_test); correct Schema= of the alias");
    EXPECT_TRUE(session.TableNames("LOCAL").empty()) << "an empty schema that exists is an empty database";
}

TEST_F(PostgresTest, AServerThatDoesNotAnswerIsAClearMessageNotAHang) {
    WriteBytes(aliasFile, "[GONE]\r\nDriver=POSTGRESQL\r\nHost=127.0.0.1\r\nPort=1\r\nDatabase=x\r\n");
    std::string message = ErrorOf([&] { session.TableNames("GONE"); });
    EXPECT_EQ(
        message.rfind("Alias GONE: unable to connect to the PostgreSQL server 127.0.0.1:1 (database x): ", 0),
        0u)
        << message;
    EXPECT_EQ(login.asked, 0);
}

class FirebirdServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        std::string missing = servers.Missing("VELKAR_TEST_FB");
        if (!missing.empty())
            GTEST_SKIP() << "Firebird server: " << missing;
        login.answer = Login{servers.Get("VELKAR_TEST_FB_USER"), servers.Get("VELKAR_TEST_FB_PASSWORD")};
        WriteBytes(aliasFile, "[FBSERVER]\r\nDriver=FIREBIRD\r\nDatabase=" + Database() +
                                  "\r\nUser=" + servers.Get("VELKAR_TEST_FB_USER") + "\r\n");
    }
    std::string Database(const std::string& port = "") const {
        return servers.Get("VELKAR_TEST_FB_HOST") + "/" +
               (port.empty() ? servers.Get("VELKAR_TEST_FB_PORT") : port) + ":" +
               servers.Get("VELKAR_TEST_FB_DATABASE");
    }
};

TEST_F(FirebirdServerTest, ADescriptionCreatedOnTheServerDescribesBackToTheSameLines) {
    std::string table = RunName("ORDERS");
    RoundTrip("FBSERVER", table,
              {"\"ID\",ftAutoInc,0,false", "\"NAME\",ftString,40,true", "\"PRICE\",ftBCD,2,12,false",
               "\"WHEN\",ftDateTime,0,true", "\"NOTE\",ftMemo,80,false", "\"PHOTO\",ftGraphic,0,false"},
              {"\"\", \"ID\", ixPrimary, ixUnique", "\"BYNAME\", \"NAME\", ixUnique, ixCaseInsensitive",
               "\"BYWHEN\", \"WHEN\", ixDescending"});
    EXPECT_EQ(login.asked, 1);
    EXPECT_EQ(login.askedUser, servers.Get("VELKAR_TEST_FB_USER"));
}

TEST_F(FirebirdServerTest, AWrongPasswordOrAnUnreachableServerFailsClearly) {
    const std::string password = servers.Get("VELKAR_TEST_FB_PASSWORD");
    login.answer = Login{"SYSDBA", "wrong" + password};
    std::string wrong = ErrorOf([&] { session.TableNames("FBSERVER"); });
    EXPECT_EQ(wrong.rfind("Alias FBSERVER: the Firebird server " + servers.Get("VELKAR_TEST_FB_HOST") + ":" +
                              servers.Get("VELKAR_TEST_FB_PORT") + " (database " +
                              servers.Get("VELKAR_TEST_FB_DATABASE") +
                              ") refused the login of user SYSDBA: wrong user name or password (",
                          0),
              0u)
        << wrong;
    EXPECT_EQ(wrong.find(password), std::string::npos);

    WriteBytes(aliasFile, "[GONE]\r\nDriver=FIREBIRD\r\nDatabase=127.0.0.1/1:/x.fdb\r\n");
    EXPECT_EQ(ErrorOf([&] { session.TableNames("GONE"); }),
              "Alias GONE: the Firebird server 127.0.0.1:1 (database /x.fdb) cannot be reached: Connection "
              "refused");
}

} // namespace
} // namespace velkar::test
