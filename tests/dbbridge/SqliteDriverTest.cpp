/*
 * Tests SqliteDriver against a real database file in a temporary directory. Most tests create a
 * table through the driver and read its description back, expecting it unchanged; others make
 * tables with plain SQL on a second connection and check how the driver describes them. Refusals
 * are compared by their full message, and the tests then look at which tables exist, to show that
 * nothing was run before the refusal.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "DriverKinds.h"
#include "EngineError.h"
#include "HostileExpressions.h"
#include "SqlConnection.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

// Each test gets a new fixture object, and so its own directory and driver. Both the driver and
// Exec work on test.sqlite in that directory, which is how tables made by one are seen by the
// other.
class SqliteDriverTest : public ::testing::Test {
protected:
    // Must stay declared before driver: members are initialised in order of declaration and the
    // driver's path is built from dir. Destruction runs the other way, so the driver goes first.
    TempDir dir;
    SqliteDriver driver{dir / "test.sqlite"};

    // Takes the path a new table takes: check everything, create the table, then add the later
    // indexes one by one. Returns the message of the first EngineError; any other exception passes
    // through and fails the test. When nothing is refused, T stays in the file and the returned
    // text matches no expected message.
    std::string Refusal(const TableStructure& s, const IndexDefList& later = {}) {
        try {
            // The later indexes are handed over here too, so a bad one can be reported while T
            // does not exist yet. If only AddIndex refused it, the message might be the same but
            // the table would already be there.
            driver.CheckCreate("T", s, later);
            driver.Create("T", s);
            for (const auto& index : later)
                driver.AddIndex("T", index);
        } catch (const EngineError& e) {
            return e.what();
        }
        return "no refusal";
    }

    // Runs SQL on the file through a connection of the test's own, as another program would.
    void Exec(const QString& sql) {
        {
            // The inner block destroys the query and the database handle before removeDatabase,
            // which Qt requires: a connection still in use at that point draws a warning and
            // leaves its queries invalid.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
            db.setDatabaseName(QString::fromStdString((dir / "test.sqlite").string()));
            // ASSERT_TRUE returns from Exec alone, so the calling test goes on with the failure
            // recorded.
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outside"));
    }
};

TEST_F(SqliteDriverTest, ExpressionIndexesKeepTheirExpressionAndOptions) {
    TableStructure s{{Field("NAME", ftString, 20), Field("CITY", ftString, 20)}, {}};
    driver.Create("T", s);
    // The options have to survive along with the expression: descending and case-insensitive here,
    // unique on the next index, whose quoted "CITY" must come back letter for letter.
    IndexDef upper = Index("BYUPPER", "upper(NAME) || CITY",
                           OptionBit(ixExpression) | OptionBit(ixDescending) | OptionBit(ixCaseInsensitive));
    IndexDef plain = Index("BYLEN", "length(\"CITY\")", OptionBit(ixExpression) | OptionBit(ixUnique));
    driver.AddIndex("T", upper);
    driver.AddIndex("T", plain);
    EXPECT_EQ(driver.Read("T").indexes, (IndexDefList{upper, plain}));
}

// Foreign keys under other names than the keys they refer to, one on two
// fields, one naming no fields (the primary key's), the table as stored.
TEST_F(SqliteDriverTest, ForeignKeysAndGeneratedColumnsAreRead) {
    Exec(QStringLiteral("CREATE TABLE Employee (EMP_NO INTEGER PRIMARY KEY, NAME TEXT)"));
    Exec(QStringLiteral("CREATE TABLE PAIRS (A INTEGER, B INTEGER, PRIMARY KEY (A, B))"));
    Exec(QStringLiteral(
        "CREATE TABLE PROJECT (ID INTEGER, TEAM_LEADER INTEGER REFERENCES EMPLOYEE (EMP_NO), "
        "X INTEGER, Y INTEGER, BOSS INTEGER REFERENCES employee, "
        "TWICE INTEGER GENERATED ALWAYS AS (X * 2), FOREIGN KEY (X, Y) REFERENCES PAIRS (A, B))"));
    TableStructure s = driver.Read("PROJECT");
    // Vector equality makes the order count as well: the keys are expected as the statement
    // declares them. A key on several fields is joined with ";" on both sides in matching order,
    // so (X, Y) to PAIRS (A, B) reads as X;Y and A;B.
    EXPECT_EQ(s.foreignKeys, (std::vector<ForeignKey>{{"TEAM_LEADER", "Employee", "EMP_NO"},
                                                      {"BOSS", "Employee", "EMP_NO"},
                                                      {"X;Y", "PAIRS", "A;B"}}));
    ASSERT_EQ(s.fields.size(), 6u);
    EXPECT_TRUE(s.fields[5].Computed);
    EXPECT_EQ(s.warnings,
              std::vector<std::string>{"Table PROJECT, field TWICE: a computed column (GENERATED ALWAYS "
                                       "AS) is kept as a field marked computed: the generated insert and "
                                       "update statements leave it out, and creating the description "
                                       "makes a stored field"});
}

TEST_F(SqliteDriverTest, CountsUpAnAutoIncrementKey) {
    // No row is inserted: the test holds that the key reads back as ftAutoInc, not as a plain
    // integer, and that its unnamed primary index and the required NAME are kept.
    TableStructure s{{Field("ID", ftAutoInc), Field("NAME", ftString, 10, true)},
                     {Index("", "ID", PrimaryUnique)}};
    driver.Create("T", s);
    TableStructure back = driver.Read("T");
    EXPECT_EQ(back.fields, s.fields);
    EXPECT_EQ(back.indexes, s.indexes);
}

TEST_F(SqliteDriverTest, QuotesEveryIdentifier) {
    // Inside a quoted identifier a double quote must be doubled, so this name has to be sent as
    // "A""B; DROP TABLE X". Left single, it would end the name after A. The field select checks
    // that a keyword is quoted too.
    const std::string table = "A\"B; DROP TABLE X";
    TableStructure s{{Field("C\"D", ftInteger), Field("select", ftString, 5)},
                     {Index("", "C\"D", PrimaryUnique), Index("I\"X", "select", OptionBit(ixUnique))}};
    driver.Create(table, s);
    EXPECT_EQ(driver.ListTables(), std::vector<std::string>{table});
    TableStructure back = driver.Read(table);
    EXPECT_EQ(back.fields, s.fields);
    EXPECT_EQ(back.indexes, s.indexes);
}

TEST_F(SqliteDriverTest, IndexNamesBelongToTheirTable) {
    // SQLite keeps index names in one namespace for the whole database, so BYID sent unchanged for
    // both tables would clash on the second Create. Whatever name is stored, Read must give back
    // BYID.
    TableStructure s{{Field("ID", ftInteger)}, {Index("BYID", "ID", 0)}};
    driver.Create("ONE", s);
    driver.Create("TWO", s);
    EXPECT_EQ(driver.Read("TWO").indexes, s.indexes);
}

TEST_F(SqliteDriverTest, RefusesWhatItCannotHoldAndExpressionsThatAreNotOneExpression) {
    TableStructure two{{Field("ID", ftInteger), Field("NAME", ftString, 5)}, {}};
    // The indexes in structure go in with the table, those in later through AddIndex. The row with
    // A and a expects names differing only in case to count as duplicates, as SQLite compares
    // them.
    const struct {
        TableStructure structure;
        IndexDefList later;
        const char* message;
    } cases[] = {
        {{{Field("X", ftUnknown)}, {}}, {}, "Table T, field X: a SQLite table has no field type ftUnknown"},
        {{two.fields, {Index("PK", "ID", PrimaryUnique)}},
         {},
         "Table T, index PK: the primary index of a SQLite table has no name; leave the name empty"},
        {{two.fields, {Index("", "NAME", OptionBit(ixUnique))}},
         {},
         "Table T, unnamed index: an index of a SQLite table needs a name"},
        {{{Field("ID", ftAutoInc), Field("NAME", ftString, 5)}, {Index("", "NAME", PrimaryUnique)}},
         {},
         "Table T, field ID: SQLite counts up (ftAutoInc) only a field that is the whole primary index, "
         "ascending"},
        {two,
         {Index("BAD", "NAME); DROP TABLE T; --", OptionBit(ixExpression))},
         "Table T, index BAD: the expression NAME); DROP TABLE T; -- closes a parenthesis it did not open"},
        {two,
         {Index("BAD", "NAME; DROP TABLE T", OptionBit(ixExpression))},
         "Table T, index BAD: the expression NAME; DROP TABLE T holds a \";\": an index has one expression"},
        {two,
         {Index("BAD", "'abc", OptionBit(ixExpression))},
         "Table T, index BAD: the expression 'abc has an unclosed quote"},
        {two,
         {Index("BAD", "NAME -- x", OptionBit(ixExpression))},
         "Table T, index BAD: the expression NAME -- x holds a comment"},
        {two,
         {Index("BAD", "(NAME", OptionBit(ixExpression))},
         "Table T, index BAD: the expression (NAME leaves a parenthesis open"},
        {{two.fields, {Index("A", "ID", 0), Index("a", "NAME", 0)}},
         {},
         "Table T, index a: the table has two indexes of that name"},
        {{two.fields, {Index("", "ID", PrimaryUnique), Index("", "NAME", PrimaryUnique)}},
         {},
         "Table T: a table has only one primary index"},
    };
    // The rows share one database and the table name T. This works because each row is refused;
    // one that was taken would leave T behind for the rows after it.
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.structure, c.later), c.message);
    EXPECT_FALSE(driver.Exists("T")) << "every refusal comes before the create";
}

// Index expressions from a description file someone else wrote: refused
// before anything is sent, the table "victim" whole. A text of two
// statements sent all the same is an error, never its first statement run
// and the rest dropped.
TEST_F(SqliteDriverTest, AHostileIndexExpressionNeverRunsAStatementOfItsOwn) {
    Exec(QStringLiteral("CREATE TABLE victim (x)"));
    TableStructure s{{Field("NAME", ftString, 20)}, {}};
    // The expected message is built from the expression and its SQLite reason, so the driver must
    // pass on the checker's wording unchanged.
    for (const auto& h : HostileExpressions())
        EXPECT_EQ(Refusal(s, {Index("IXE", h.expression, OptionBit(ixExpression))}),
                  "Table T, index IXE: the expression " + h.expression + " " + h.sqlite);
    // Goes straight to SqlConnection, past the driver's expression check, to test what happens to
    // a text of two statements once it is sent.
    SqlConnection connection(QStringLiteral("QSQLITE"),
                             QString::fromStdString((dir / "test.sqlite").string()), "Unable to open");
    try {
        connection.Execute(QStringLiteral("CREATE TABLE made (x); DROP TABLE victim"), "Unable to run");
        ADD_FAILURE() << "two statements were taken";
    } catch (const EngineError& e) {
        // The part after the colon is the error text of Qt's SQLite plugin, so the comparison
        // depends on its wording.
        EXPECT_STREQ(e.what(), "Unable to run: Unable to execute multiple statements at a time");
    }
    // victim shows that the second statement did not run, made that the first did not either.
    EXPECT_TRUE(driver.Exists("victim"));
    EXPECT_FALSE(driver.Exists("made"));
}

TEST_F(SqliteDriverTest, ReadsTablesOfOtherProgramsByTypeAffinity) {
    Exec(QStringLiteral(
        "CREATE TABLE other (a int, b text, c varchar(10) not null, d real, e numeric(8,2), f, "
        "UNIQUE (b))"));
    // The table was created as other, so this also checks that the lookup ignores case.
    TableStructure back = driver.Read("OTHER");
    // Size and precision come from the declared type: varchar(10) not null gives a required string
    // of 10, and numeric(8,2) gives ftBCD with 2 decimals and precision 8. The column f has no
    // type, which SQLite treats as BLOB affinity.
    EXPECT_EQ(back.fields, (FieldDescriptionList{Field("a", ftInteger), Field("b", ftMemo),
                                                 Field("c", ftString, 10, true), Field("d", ftFloat),
                                                 Field("e", ftBCD, 2, false, 8), Field("f", ftBlob)}));
    // The name is the one SQLite itself gives to the index behind a UNIQUE constraint.
    EXPECT_EQ(back.indexes, (IndexDefList{Index("sqlite_autoindex_other_1", "b", OptionBit(ixUnique))}));
}

TEST_F(SqliteDriverTest, TablesWhoseNamesHaveNoWindows1251FormAreLeftOut) {
    Exec(QStringLiteral("CREATE TABLE \"\u8868\" (a int)"));
    // An ordinary table beside the other one shows that listing skips the unfit name and goes on,
    // instead of failing or returning nothing.
    driver.Create("T", {{Field("ID", ftInteger)}, {}});
    EXPECT_EQ(driver.ListTables(), std::vector<std::string>{"T"});
}

TEST_F(SqliteDriverTest, SystemTablesAreNotListed) {
    // SQLite adds sqlite_sequence by itself once a table uses AUTOINCREMENT, so the key is
    // ftAutoInc here; a plain integer key would leave nothing to hide.
    driver.Create("T", {{Field("ID", ftAutoInc)}, {Index("", "ID", PrimaryUnique)}});
    EXPECT_EQ(driver.ListTables(), std::vector<std::string>{"T"}) << "sqlite_sequence stays hidden";
}

} // namespace
} // namespace velkar::test
