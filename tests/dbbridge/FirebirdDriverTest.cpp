// The Firebird driver on database files of the engine inside the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "DriverKinds.h"
#include "EngineError.h"
#include "EngineSession.h"
#include "HostileExpressions.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

// Messages give names in UTF-8, so a Cyrillic name written as n one-byte Windows-1251 letters is
// expected as n copies of a two-byte sequence. A count of zero gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Each test gets a database file in a temporary directory of its own, because the framework builds
// a new fixture object per test. A test either creates and fills the database through isql first,
// or lets Open() start from no file. A test that holds a driver resets it before it runs isql on
// the same file again.
class FirebirdDriverTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir / "test.fdb";
    LoginCache logins;

    std::unique_ptr<FirebirdDriver> Open() { return EmbeddedFirebird(file, logins); }

    // CheckCreate() sees the structure and the later indexes together; then Create() makes the
    // table and AddIndex() adds the later indexes one by one. The result is the text of the first
    // EngineError, or "no refusal" when none came, so a lost check shows as a text mismatch. What
    // the check refuses never reaches Create().
    std::string Refusal(const TableStructure& s, const IndexDefList& later = {}) {
        auto driver = Open();
        try {
            driver->CheckCreate("T", s, later);
            driver->Create("T", s);
            for (const auto& index : later)
                driver->AddIndex("T", index);
        } catch (const EngineError& e) {
            return e.what();
        }
        return "no refusal";
    }
};

TEST_F(FirebirdDriverTest, TablesMadeByIsqlDescribeToTheNearestTypes) {
    CreateFirebirdDatabase(file, "WIN1251", "");
    // An empty result means that isql printed no error. SET TERM makes ^ the end of a statement
    // while the trigger is read, because the semicolons inside its body would otherwise cut it
    // short.
    ASSERT_EQ(RunIsql(file.string(), R"(
        CREATE TABLE CUSTOMERS (
          CUSTNO INTEGER NOT NULL, NAME CHAR(20), CITY VARCHAR(30) NOT NULL, BIG BIGINT,
          AMOUNT DECIMAL(9,3), RATE FLOAT, BORN DATE, MEMO BLOB SUB_TYPE TEXT, "Цена" NUMERIC(4,1),
          CONSTRAINT PK_CUSTOMERS PRIMARY KEY (CUSTNO), CONSTRAINT UQ_CITY UNIQUE (CITY, NAME));
        CREATE DESCENDING INDEX BYBORN ON CUSTOMERS (BORN);
        CREATE INDEX BYUPPERCITY ON CUSTOMERS COMPUTED BY (UPPER(CITY));
        CREATE INDEX BYCALC ON CUSTOMERS COMPUTED BY (CUSTNO * 2);
        CREATE GENERATOR GEN_ORDERS;
        CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUSTNO INTEGER);
        SET TERM ^ ;
        CREATE TRIGGER ORDERS_BI FOR ORDERS BEFORE INSERT AS
        BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_ORDERS, 1); END^
        SET TERM ; ^
        CREATE VIEW BIGONES AS SELECT * FROM CUSTOMERS;
        CREATE TABLE "表" (X INTEGER);)"),
              "");
    auto driver = Open();
    std::vector<std::string> names = driver->ListTables();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CUSTOMERS", "ORDERS"}))
        << "no views, no system tables, and no name without a Windows-1251 form";

    TableStructure customers = driver->Read("CUSTOMERS");
    // For ftBCD the size holds the decimals and the last argument the precision: DECIMAL(9,3)
    // becomes size 3 and precision 9, and BIGINT becomes size 0 and precision 18. The last name is
    // Цена in Windows-1251, the encoding of descriptions, while the script above is UTF-8.
    EXPECT_EQ(customers.fields,
              (FieldDescriptionList{Field("CUSTNO", ftInteger, 0, true), Field("NAME", ftString, 20),
                                    Field("CITY", ftString, 30, true), Field("BIG", ftBCD, 0, false, 18),
                                    Field("AMOUNT", ftBCD, 3, false, 9), Field("RATE", ftFloat),
                                    Field("BORN", ftDate), Field("MEMO", ftMemo, 80),
                                    Field("\xD6\xE5\xED\xE0", ftBCD, 1, false, 4)}));
    // The two computed indexes describe differently: UPPER() on a single field becomes a
    // case-insensitive index on that field, while CUSTNO * 2 stays an expression, without its
    // outer parentheses. UQ_CITY keeps the field order of the constraint, not that of the table.
    EXPECT_EQ(customers.indexes, (IndexDefList{Index("PK_CUSTOMERS", "CUSTNO", PrimaryUnique),
                                               Index("UQ_CITY", "CITY;NAME", OptionBit(ixUnique)),
                                               Index("BYBORN", "BORN", OptionBit(ixDescending)),
                                               Index("BYUPPERCITY", "CITY", OptionBit(ixCaseInsensitive)),
                                               Index("BYCALC", "CUSTNO * 2", OptionBit(ixExpression))}));
    // The ID column is declared as a plain integer. The trigger ORDERS_BI, which fills a null ID
    // from GEN_ORDERS, is what makes it ftAutoInc; CUSTNO has no such trigger and stays ftInteger.
    EXPECT_EQ(driver->Read("ORDERS").fields,
              (FieldDescriptionList{Field("ID", ftAutoInc), Field("CUSTNO", ftInteger)}))
        << "a key fed by a generator counts up";
}

// A field whose collation compares without regard to case (UNICODE_CI):
// an index on it describes as case-insensitive; the primary index stays one
// on fields.
TEST_F(FirebirdDriverTest, IndexesOnCaseInsensitiveCollationsDescribeAsCaseInsensitive) {
    CreateFirebirdDatabase(file, "WIN1251", "");
    ASSERT_EQ(RunIsql(file.string(), R"(
        CREATE TABLE MAILS (ADDRESS VARCHAR(40) CHARACTER SET UTF8 NOT NULL PRIMARY KEY COLLATE UNICODE_CI,
          OWNER VARCHAR(20) CHARACTER SET UTF8 COLLATE UNICODE_CI, NOTE VARCHAR(20));
        CREATE UNIQUE INDEX BYOWNER ON MAILS (OWNER);
        CREATE INDEX BYNOTE ON MAILS (NOTE);
        CREATE INDEX BYBOTH ON MAILS (OWNER, NOTE);)"),
              "");
    TableStructure s = Open()->Read("MAILS");
    // Sizes count characters, not bytes: a VARCHAR(40) in UTF8 can take 160 bytes and still
    // describes as 40. The fields show nothing of the collation, so it is visible in the index
    // options alone.
    EXPECT_EQ(s.fields, (FieldDescriptionList{Field("ADDRESS", ftString, 40, true),
                                              Field("OWNER", ftString, 20), Field("NOTE", ftString, 20)}));
    EXPECT_EQ(s.indexes,
              (IndexDefList{Index("", "ADDRESS", PrimaryUnique),
                            Index("BYOWNER", "OWNER", OptionBit(ixUnique) | OptionBit(ixCaseInsensitive)),
                            Index("BYNOTE", "NOTE", 0), Index("BYBOTH", "OWNER;NOTE", 0)}))
        << "an index on a case-insensitive field and another one compares case where the other does";
}

TEST_F(FirebirdDriverTest, WhatFirebirdCannotHoldIsRefusedBeforeAnythingIsWritten) {
    const FieldDescription id = Field("ID", ftInteger, 0, true);
    // Each case adds one thing that Firebird cannot hold to an otherwise sound table. Some lie
    // just past a limit: precision 19 against 18, a name of 32 characters against 31, and 16
    // Cyrillic letters that pass a count of letters but need 32 bytes. In index AB the string
    // field B comes first, so the check must go on to the second field to find A.
    const struct {
        TableStructure structure;
        IndexDefList later;
        std::string message;
    } cases[] = {
        {{{id, Field("W", ftWord)}, {}},
         {},
         "Table T, field W: a Firebird table has no field type ftWord (unsigned 16-bit); use ftInteger"},
        {{{id, Field("S", ftString, 0)}, {}},
         {},
         "Table T, field S: a Firebird ftString field has a size from 1 to 32765"},
        {{{id, Field("P", ftBCD, 2, false, 19)}, {}},
         {},
         "Table T, field P: a Firebird ftBCD field has a precision from 1 to 18 and a size (decimals) up to "
         "the "
         "precision; this one has precision 19 and size 2"},
        {{{id, Field("N", ftInteger, 4)}, {}},
         {},
         "Table T, field N: a Firebird ftInteger field has no size; leave it 0"},
        {{{id, Field("A_NAME_OF_THIRTY_TWO_CHARACTERS_", ftInteger)}, {}},
         {},
         "Table T, field A_NAME_OF_THIRTY_TWO_CHARACTERS_: a field name of a Firebird table has at most 31 "
         "characters"},
        {{{id, Field(std::string(16, '\xC0'), ftInteger)}, {}},
         {}, // 16 Cyrillic letters, 32 bytes in UTF-8
         "Table T, field " + Repeat("\xD0\x90", 16) +
             ": a name in a Firebird database has at most 31 bytes in UTF-8"},
        {{{id}, {Index("", "ID", PrimaryUnique | OptionBit(ixDescending))}},
         {},
         "Table T, primary index: the primary index of a Firebird table is an ascending index on fields"},
        {{{id}, {Index("", "ID", 0)}},
         {},
         "Table T, unnamed index: an index of a Firebird table needs a name"},
        {{{id, Field("A", ftInteger), Field("B", ftString, 5)},
          {Index("AB", "B;A", OptionBit(ixCaseInsensitive))}},
         {},
         "Table T, index AB: a case-insensitive Firebird index is on ftString fields, and A is none"},
        {{{id, Field("M", ftMemo)}, {Index("BYM", "M", 0)}},
         {},
         "Table T, index BYM: a Firebird index cannot hold the BLOB field M"},
        {{{id}, {}},
         {Index("X", "ID); DROP TABLE T; --", OptionBit(ixExpression))},
         "Table T, index X: the expression ID); DROP TABLE T; -- closes a parenthesis it did not open"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.structure, c.later), c.message);
    // Every case aimed at table T in this one file, so a single look at the end covers them all.
    EXPECT_TRUE(Open()->ListTables().empty()) << "nothing was written";
}

// A BCD field described without a precision (a Paradox table's) is made as
// wide as Firebird allows, not refused; money, which Firebird has no type
// for, is made NUMERIC(18,4). What describes back otherwise is said.
TEST_F(FirebirdDriverTest, ABcdFieldWithoutAPrecisionIsMadeAsWideAsFirebirdAllowsAndMoneyAsNumeric) {
    auto driver = Open();
    TableStructure s{{Field("A", ftBCD, 2), Field("B", ftBCD, 0), Field("M", ftCurrency)}, {}};
    driver->Create("T", s);
    EXPECT_EQ(driver->Read("T").fields,
              (FieldDescriptionList{Field("A", ftBCD, 2, false, 18), Field("B", ftBCD, 0, false, 18),
                                    Field("M", ftBCD, 4, false, 18)}));
    // A gets no note although its precision reads back as 18, because its two decimals are kept. B
    // is named because it loses decimals, and M because it reads back as another type.
    EXPECT_EQ(
        driver->CreateNotes("T", s),
        (std::vector<std::string>{
            "Table T, field B: a ftBCD field without precision and decimals is made NUMERIC(18,0) and keeps "
            "no decimals; give it a precision and a size to keep them",
            "Table T, field M: Firebird has no money type: ftCurrency is made NUMERIC(18,4) and describes "
            "back as ftBCD,4,18"}));
    // A missing precision is widened to 18 and no further, so 19 decimals have no room. The
    // message reports the precision as described, 0, and not the widened one.
    EXPECT_NE(Refusal({{Field("C", ftBCD, 19)}, {}}, {}).find("this one has precision 0 and size 19"),
              std::string::npos);
}

TEST_F(FirebirdDriverTest, AFailedCreateLeavesTheOldTableAndItsRowsWhole) {
    auto driver = Open();
    driver->Create("T", {{Field("ID", ftInteger, 0, true)}, {Index("", "ID", PrimaryUnique)}});
    driver.reset();
    ASSERT_EQ(RunIsql(file.string(), "INSERT INTO T VALUES (7);"), "");
    driver = Open();
    // The expression passes the check but not the engine: the whole create is rolled back.
    TableStructure broken{
        {Field("ID", ftInteger, 0, true), Field("NAME", ftString, 10)},
        {Index("", "ID", PrimaryUnique), Index("BAD", "NOSUCHFIELD + 1", OptionBit(ixExpression))}};
    try {
        driver->Create("T", broken);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        // Searching backwards from position 0 can match at the start alone, so this tests a
        // prefix. The engine's own explanation follows it and is not compared.
        EXPECT_EQ(std::string(e.what()).rfind("Table T, index BAD: unable to create the index: ", 0), 0u)
            << e.what();
    }
    // The replacement has a NAME field, so its absence shows that the old table is still there.
    // The row 7 is looked for separately through isql, once the driver is closed.
    EXPECT_EQ(driver->Read("T").fields, FieldDescriptionList{Field("ID", ftInteger, 0, true)});
    driver.reset();
    EXPECT_NE(RunIsql(file.string(), "SELECT COUNT(*) FROM T WHERE ID = 7;").find("1"), std::string::npos);
}

// Indexes added after the table (expression indexes of a description) are
// made in the same transaction as the table.
TEST_F(FirebirdDriverTest, AFailingLaterIndexLeavesTheOldTableAndItsRowsWhole) {
    auto driver = Open();
    driver->Create("T", {{Field("ID", ftInteger, 0, true)}, {Index("", "ID", PrimaryUnique)}});
    driver.reset();
    ASSERT_EQ(RunIsql(file.string(), "INSERT INTO T VALUES (7);"), "");
    driver = Open();
    // This structure is valid by itself; the fault lies in the index passed apart from it. If the
    // table were committed before that index was tried, the Read() below would find NAME, and row
    // 7 would be gone.
    TableStructure replacement{{Field("ID", ftInteger, 0, true), Field("NAME", ftString, 10)},
                               {Index("", "ID", PrimaryUnique)}};
    EXPECT_THROW(driver->CreateWithIndexes("T", replacement,
                                           {Index("BAD", "NOSUCHFIELD + 1", OptionBit(ixExpression))}),
                 EngineError);
    EXPECT_EQ(driver->Read("T").fields, FieldDescriptionList{Field("ID", ftInteger, 0, true)});
    driver.reset();
    EXPECT_NE(RunIsql(file.string(), "SELECT COUNT(*) FROM T WHERE ID = 7;").find("1"), std::string::npos);
}

TEST_F(FirebirdDriverTest, IndexNamesAreStoredUnderTheTableNameAndReadWithoutIt) {
    CreateFirebirdDatabase(file, "WIN1251", "");
    // Index TAKEN of a table B would be stored as B.TAKEN. The name is taken here on the unrelated
    // table X, so the clash tested below is with an index the driver did not make.
    ASSERT_EQ(RunIsql(file.string(), R"(CREATE TABLE X (ID INTEGER); CREATE INDEX "B.TAKEN" ON X (ID);)"),
              "");
    auto driver = Open();
    TableStructure s{{Field("ID", ftInteger, 0, true)},
                     {Index("PK", "ID", PrimaryUnique), Index("BYID", "ID", 0)}};
    driver->Create("A", s);
    driver->Create("A", s); // replacing A frees its own names first
    // B uses the same index names as A. Firebird wants them unique in the whole database, so this
    // works because they are stored as A.PK and B.PK.
    driver->Create("B", s);
    EXPECT_EQ(driver->Read("B").indexes, s.indexes);
    // Unlike Refusal() of the fixture, this calls Create() on the open driver without
    // CheckCreate() before it, so the messages come from Create() itself. Both returns need the
    // type std::string, or the lambda's return type could not be deduced.
    auto refusal = [&](const std::string& table, const std::string& index) {
        try {
            driver->Create(table, {{Field("ID", ftInteger)}, {Index(index, "ID", 0)}});
        } catch (const EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no refusal");
    };
    EXPECT_EQ(refusal("B", "TAKEN"),
              "Table B, index TAKEN: the table X has an index B.TAKEN, and index names are "
              "one name space for the whole Firebird database");
    // This name has 24 one-byte characters, one more than allowed. The next has just 12 letters
    // but also 24 bytes, which shows that the limit counts bytes.
    EXPECT_EQ(refusal("CUSTOMERS", "BY_COMPANY_AND_CITY_NAME"),
              "Table CUSTOMERS, index BY_COMPANY_AND_CITY_NAME: the index name has 24 bytes in UTF-8, and an "
              "index name of a Firebird table has at most 23; shorten it");
    EXPECT_EQ(
        refusal("CUSTOMERS", std::string(12, '\xC0')),
        "Table CUSTOMERS, index " + Repeat("\xD0\x90", 12) +
            ": the index name has 24 bytes in UTF-8, and an index name of a Firebird table has at most 23; "
            "shorten it");
    EXPECT_EQ(driver->Read("B").indexes, s.indexes) << "the refused create left B as it was";
    driver.reset();
    // The system table shows the stored names with the table name in front, the part that Read()
    // took off above.
    std::string names =
        RunIsql(file.string(), "SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'B';");
    EXPECT_NE(names.find("B.BYID"), std::string::npos) << names;
    EXPECT_NE(names.find("B.PK"), std::string::npos) << names;
}

// What a description cannot hold of a Firebird table is said, naming it and
// what the description keeps; a global temporary table is listed with the others.
TEST_F(FirebirdDriverTest, ComputedColumnsArraysAndTemporaryTablesAreNamedInWarnings) {
    CreateFirebirdDatabase(file, "WIN1251", "");
    ASSERT_EQ(RunIsql(file.string(), R"(
        CREATE TABLE T (ID INTEGER, PRICE INTEGER, TWICE COMPUTED BY (PRICE * 2), CODES VARCHAR(15)[5]);
        CREATE GLOBAL TEMPORARY TABLE SCRATCH (ID INTEGER) ON COMMIT PRESERVE ROWS;)"),
              "");
    auto driver = Open();
    std::vector<std::string> tables = driver->ListTables();
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::string>{"SCRATCH", "T"}));
    // The warnings follow the order of the columns, and the plain columns ID and PRICE bring none.
    EXPECT_EQ(
        driver->Read("T").warnings,
        (std::vector<std::string>{
            "Table T, field TWICE: a computed column (COMPUTED BY) is kept as a field marked computed: the "
            "generated insert and update statements leave it out, and creating the description makes a "
            "stored field",
            "Table T, field CODES: an array is described as one value of its element type (ftString)"}));
    EXPECT_EQ(
        driver->Read("SCRATCH").warnings,
        std::vector<std::string>{"Table SCRATCH: a global temporary table is described as an ordinary one, "
                                 "and creating the description makes an ordinary table"});
    FieldDescriptionList fields = driver->Read("T").fields;
    // The lines below index the list, so a wrong length must end the test here. Position 2 is
    // TWICE and position 1 the stored column PRICE.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_TRUE(fields[2].Computed);
    EXPECT_FALSE(fields[1].Computed);
}

TEST_F(FirebirdDriverTest, ForeignKeysAreReadWithTheFieldsTheyReferTo) {
    CreateFirebirdDatabase(file, "WIN1251", "");
    // TEAM_LEADER refers to EMPLOYEE without naming a column, so EMP_NO has to be found through
    // the primary key. PAIRS lists B before A in its constraint, against the column order, so that
    // a result sorted by column would be noticed.
    ASSERT_EQ(RunIsql(file.string(), R"(
        CREATE TABLE EMPLOYEE (EMP_NO INTEGER NOT NULL PRIMARY KEY);
        CREATE TABLE PAIRS (A INTEGER NOT NULL, B INTEGER NOT NULL, CONSTRAINT PK UNIQUE (B, A));
        CREATE TABLE PROJECT (ID INTEGER, TEAM_LEADER INTEGER REFERENCES EMPLOYEE, X INTEGER, Y INTEGER,
                              FOREIGN KEY (X, Y) REFERENCES PAIRS (B, A));)"),
              "");
    auto driver = Open();
    // The fields are paired by position: X goes with B and Y with A. An answer of "A;B" would tie
    // the wrong columns together.
    EXPECT_EQ(driver->Read("PROJECT").foreignKeys,
              (std::vector<ForeignKey>{{"TEAM_LEADER", "EMPLOYEE", "EMP_NO"}, {"X;Y", "PAIRS", "B;A"}}));
    EXPECT_TRUE(driver->Read("EMPLOYEE").foreignKeys.empty());
}

// UPPER() takes one field: a case-insensitive index on several is an index
// on fields made to compare without regard to case, which reads back as one.
TEST_F(FirebirdDriverTest, ACaseInsensitiveIndexOnSeveralFieldsReadsBackAsOne) {
    auto driver = Open();
    TableStructure s{
        {Field("ID", ftInteger, 0, true), Field("LAST", ftString, 20, true), Field("FIRST", ftString, 15)},
        {Index("", "ID", PrimaryUnique), Index("BYNAME", "LAST;FIRST", OptionBit(ixCaseInsensitive)),
         Index("BYLAST", "LAST", OptionBit(ixCaseInsensitive) | OptionBit(ixUnique))}};
    driver->Create("T", s);
    // The fields are made with a collation that ignores case for the sake of the index, and that
    // must not change how they describe.
    EXPECT_EQ(driver->Read("T").fields, s.fields);
    EXPECT_EQ(driver->Read("T").indexes, s.indexes);
    driver.reset();
    ASSERT_EQ(RunIsql(file.string(), "INSERT INTO T VALUES (1, 'Smith', 'Ann');"), "");
    // The stored value is Smith and the query asks for SMITH, so a match shows that the column
    // itself compares without regard to case.
    EXPECT_NE(RunIsql(file.string(), "SELECT COUNT(*) FROM T WHERE LAST = 'SMITH';").find("1"),
              std::string::npos);
}

// Where TABLE.INDEX would pass Firebird's 31 bytes, a short tag of the
// table stands for its name; either way the index reads back under the
// description's index name, and two tables keep indexes of the same name.
// Index expressions from a description file someone else wrote: refused
// before anything is sent, the table "victim" whole; a text of two
// statements sent all the same is refused by the server.
TEST_F(FirebirdDriverTest, AHostileIndexExpressionNeverRunsAStatementOfItsOwn) {
    CreateFirebirdDatabase(file, "WIN1251", "");
    ASSERT_EQ(RunIsql(file.string(), "CREATE TABLE victim (x INTEGER);"), "");
    TableStructure s{{Field("NAME", ftString, 20)}, {}};
    // The member h.firebird holds the end of the message expected for its expression, so the
    // reason for the refusal is compared too, not just the fact.
    for (const auto& h : HostileExpressions())
        EXPECT_EQ(Refusal(s, {Index("IXE", h.expression, OptionBit(ixExpression))}),
                  "Table T, index IXE: the expression " + h.expression + " " + h.firebird);
    // This connection goes around the driver and its checks, to see what the server itself does
    // with a text of two statements.
    SqlConnection connection(FirebirdSettings("TEST", file.string(), "", dir.path()), logins);
    try {
        connection.Execute(QStringLiteral("CREATE TABLE made (x INTEGER); DROP TABLE victim"),
                           "Unable to run");
        // Records the failure but lets the test go on, so the checks at the end still tell which
        // of the two statements ran.
        ADD_FAILURE() << "two statements were taken";
    } catch (const EngineError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Unable to run: Dynamic SQL Error", 0), 0u) << e.what();
    }
    auto driver = Open();
    EXPECT_TRUE(driver->Exists("VICTIM"));
    // CREATE TABLE made is valid by itself, so the missing table shows that the text was refused
    // as a whole and not run up to its semicolon.
    EXPECT_FALSE(driver->Exists("MADE"));
}

TEST_F(FirebirdDriverTest, LongIndexNamesFitTheLimitAndReadBackUnderTheirOwnName) {
    auto driver = Open();
    const std::string cyrillic(11, '\xC0'); // 22 bytes in UTF-8
    // None of these names fits behind the table name in 31 bytes: CUSTOMER_ADDRESSES has 18, and
    // with the dot and the 20 of PRIMARY_OF_ADDRESSES that makes 39. The 22 bytes of the Cyrillic
    // name stay just within the 23 allowed for an index name.
    TableStructure s{{Field("ID", ftInteger, 0, true), Field("CITY", ftString, 20)},
                     {Index("PRIMARY_OF_ADDRESSES", "ID", PrimaryUnique), Index("BY_COMPANY_CITY", "CITY", 0),
                      Index(cyrillic, "CITY", OptionBit(ixDescending))}};
    // Both tables get the same three index names, so the stored names must differ by table, or the
    // second create would clash with the first.
    for (const std::string table : {"CUSTOMER_ADDRESSES", "SUPPLIER_ADDRESSES"}) {
        driver->Create(table, s);
        EXPECT_EQ(driver->Read(table).indexes, s.indexes) << table;
    }
    driver->Create("CUSTOMER_ADDRESSES", s); // replaced with its own names
    EXPECT_EQ(driver->Read("SUPPLIER_ADDRESSES").indexes, s.indexes);
}

// A port that takes connections and never answers (a stopped server, another
// program) fails after seconds, saying so, not after the client library's minutes.
TEST_F(FirebirdDriverTest, AServerThatTakesTheConnectionAndNeverAnswersFailsWithinSeconds) {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    // The braces leave the port at zero, which lets the kernel choose a free one. The chosen port
    // is known after bind(), so getsockname() has to follow it before the alias can be written.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0); // the kernel takes the connection; nobody answers
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));
    WriteBytes(dir / "aliases.ini",
               "[SILENT]\r\nDriver=FIREBIRD\r\nDatabase=127.0.0.1/" + port + ":/x.fdb\r\n");
    EngineSession session(dir / "aliases.ini");
    // Stays empty if no error is thrown, so the comparison at the end fails in that case as well.
    std::string message;
    try {
        session.TableNames("SILENT");
    } catch (const EngineError& e) {
        message = e.what();
    }
    ::close(listener);
    EXPECT_EQ(message, "Alias SILENT: the Firebird server 127.0.0.1:" + port +
                           " (database /x.fdb) cannot be reached: the server took the connection but did not "
                           "answer within 10 seconds");
}

TEST_F(FirebirdDriverTest, TheSampleAliasIsAWin1251DatabaseMadeOnFirstUse) {
    // The test writes no aliases.ini, so the alias FBDEMO has to come from the session itself.
    // Asking for its tables is the first use that makes the database file, and the new database
    // has none to list.
    EngineSession session(dir / "aliases.ini");
    EXPECT_TRUE(session.TableNames("FBDEMO").empty());
    ASSERT_TRUE(fs::exists(dir / "fbdemo.fdb"));
    EXPECT_NE(RunIsql((dir / "fbdemo.fdb").string(), "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE;")
                  .find("WIN1251"),
              std::string::npos);
}

} // namespace
} // namespace velkar::test
