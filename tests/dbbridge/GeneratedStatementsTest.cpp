// The statements the generator writes, run against tables created from the
// same descriptions in SQLite, embedded Firebird and PostgreSQL: every
// kind of name a description may hold (Cyrillic, blanks, lower and mixed
// case, a reserved word, a file extension on the description) must reach
// the table the create made.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cctype>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "DbTestSupport.h"
#include "EngineSession.h"
#include "FieldListLoader.h"
#include "IniFile.h"
#include "LinkFields.h"
#include "SqlServerTestSupport.h"
#include "SqlStatementWriter.h"
#include "StatementRunSupport.h"
#include "TestSupport.h"
#include "platform/Win1251.h"
#include "usecases/CreateTable.h"
#include "usecases/DescribeTables.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

// This is the description's name, ending included. SQL written by hand below passes it through
// SqlTableName() to get the name of the table.
const std::string Orders = "\xC7\xE0\xEA\xE0\xE7\xFB.DB"; // Заказы.DB
const std::string Code = "\xCA\xEE\xE4";                  // Код
const std::string Lines = "order_lines";

// SetUp() writes the descriptions. A test then writes the alias file, opens a second connection to
// the same database through Qt, and hands the alias and the connection's name to one of the two
// helpers. The session creates or describes tables through the alias, while the generated
// statements run on the Qt connection, so both sides must agree on the exact names.
class GeneratedStatementsTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path aliasFile = dir / "aliases.ini";
    fs::path ini = dir / "velkar.ini";
    // The session is built before a test writes the alias file, so it has to find the aliases when
    // they are first used. The path must stay declared above it, since members are initialized in
    // order.
    EngineSession session{aliasFile};
    ScriptedPrompter prompter;
    ScriptedLogin login;

    void SetUp() override {
        session.SetLoginProvider(&login);
        // A field line holds name, type, size and whether a value is required. PLAIN is the one
        // ordinary name among the fields of the first table; the others have Cyrillic letters, a
        // blank, small letters or a reserved word. The primary index of each table gives the key
        // fields that the statements search by.
        WriteBytes(ini, CrlfLines({
                            "[Tables]",
                            "Name1=" + Orders,
                            "Name2=" + Lines,
                            "",
                            "[" + Orders + "]",
                            "Type=ttParadox",
                            "Field0=\"" + Code + "\",ftInteger,0,true",
                            "Field1=\"Order No\",ftInteger,0,false",
                            "Field2=\"customer\",ftString,20,false",
                            "Field3=\"Name\",ftString,20,false",
                            "Field4=\"ORDER\",ftInteger,0,false",
                            "Field5=\"PLAIN\",ftString,10,false",
                            "Index0=\"\", \"" + Code + "\", ixPrimary, ixUnique",
                            "",
                            "[" + Lines + "]",
                            "Field0=\"line\",ftInteger,0,true",
                            "Field1=\"" + Code + "\",ftInteger,0,false",
                            "Index0=\"\", \"line\", ixPrimary, ixUnique",
                        }));
    }

    // Creates both tables in the alias and runs every statement of each
    // dataset kind that writes them against the tables through connection.
    void RunEveryStatement(const std::string& alias, const QString& connection) {
        // More answers than the two creates below are expected to ask for, so that each
        // confirmation gets a yes.
        prompter.confirmAnswers.assign(10, true);
        ASSERT_TRUE(CreateTableFromDescription(session, ini, Orders, alias, prompter));
        ASSERT_TRUE(CreateTableFromDescription(session, ini, Lines, alias, prompter));
        QSqlDatabase db = QSqlDatabase::database(connection);
        for (DatasetKind kind : {dkFIBplus, dkIBXDataset, dkQuery}) {
            SCOPED_TRACE(int(kind));
            GenerationRequest request;
            request.DatasetKind = kind;
            request.MainTableName = Orders;
            request.DetailTableName = Lines;
            request.SqlNames = session.SqlNames(alias).value();
            request.FieldRows = LoadFieldList(ini, Orders, false).rows;
            request.KeyFields = RowKeyFieldsOf(IniFile(ini), Orders);
            // Code is the key of the main table and an ordinary field of the detail table; this
            // pair is what the detail select joins on.
            request.LinkFields = {{Code, Code}};
            std::ostringstream text;
            LineWriter out(text, "t.TXT");
            if (kind != dkQuery)
                WriteSqlStatements(out, request);
            const std::string formText = text.str();
            // Runs one statement and compares its effect with rows: the rows returned for a
            // select, the rows changed for anything else. A failed ASSERT inside leaves just this
            // lambda, so the statements after it are still tried.
            auto run = [&](const std::string& what, const std::string& sql, int rows) {
                ASSERT_FALSE(sql.empty()) << what;
                auto [statement, names] = Positional(sql);
                QSqlQuery query(db);
                ASSERT_TRUE(query.prepare(statement)) << what << ": " << statement.toStdString() << ": "
                                                      << query.lastError().text().toStdString();
                // Values are bound by position, so they must be added in the order in which the
                // names stand in the statement. A name that occurs twice is bound twice.
                for (const std::string& name : names) {
                    // A parameter such as OLD_PLAIN stands for the earlier value of the field
                    // PLAIN. Without the prefix it gets the same value as the field, so the update
                    // and the delete find the row that the insert made.
                    std::string field = name.rfind("OLD_", 0) == 0 ? name.substr(4) : name;
                    bool text = field == "customer" || field == "Name" || field == "PLAIN";
                    query.addBindValue(text ? QVariant(QStringLiteral("x")) : QVariant(1));
                }
                ASSERT_TRUE(query.exec()) << what << ": " << statement.toStdString() << ": "
                                          << query.lastError().text().toStdString();
                // The rows are counted one by one because QSqlQuery::size() gives -1 with drivers
                // that cannot report it, SQLite among them.
                if (query.isSelect()) {
                    int count = 0;
                    while (query.next())
                        ++count;
                    EXPECT_EQ(count, rows) << what;
                } else {
                    EXPECT_EQ(query.numRowsAffected(), rows) << what;
                }
            };
            // The order matters: the insert makes the row with key 1 that the refresh, update and
            // select need, and the delete at the end removes it. Without the delete the insert of
            // the next dataset kind would break the primary key.
            if (kind == dkQuery) {
                // The query kind writes no modifying statements: the row comes from here.
                run("insert", "INSERT INTO \"" + SqlTableName(Orders) + "\" (\"" + Code + "\") VALUES (1)",
                    1);
            } else {
                run("insert", PropertyStatement(formText, "InsertSQL"), 1);
                run("refresh", PropertyStatement(formText, "RefreshSQL"), 1);
                run("update", PropertyStatement(formText, kind == dkFIBplus ? "UpdateSQL" : "ModifySQL"), 1);
            }
            run("select", MainSelectStatement(request), 1);
            // Nothing is ever inserted into the detail table, so this select and the next are
            // right when they run and return no rows.
            run("lookup select", SelectStatement(request, Lines), 0);
            run("detail select", DetailSelectStatement(request), 0);
            if (kind == dkQuery)
                run("delete", "DELETE FROM \"" + SqlTableName(Orders) + "\"", 1);
            else
                run("delete", PropertyStatement(formText, "DeleteSQL"), 1);
        }
    }

    // A table of three columns with one the server computes or fills in
    // itself (createSql makes table, its key first and not that column),
    // described from the server: the description marks that column computed,
    // and the insert and update statements of both dataset kinds, which
    // would fail naming it, run.
    void RunModifyStatementsOfAComputedColumn(const std::string& alias, const QString& connection,
                                              const std::string& createSql,
                                              const std::string& table = "PRICED",
                                              const std::string& computed = "TOTAL") {
        // The braces below end the creating query before the session, on its own connection, reads
        // the new table.
        QSqlDatabase db = QSqlDatabase::database(connection);
        {
            QSqlQuery create(db);
            ASSERT_TRUE(create.exec(QString::fromStdString(createSql)))
                << create.lastError().text().toStdString();
        }
        ASSERT_TRUE(DescribeTable(session, ini, alias, table, table, prompter));
        EXPECT_NE(ReadBytes(ini).find("Computed0=\"" + computed + "\"\r\n"), std::string::npos)
            << ReadBytes(ini);
        // The rows are loaded from the description just written, so the computed mark has to
        // survive the way from the server through the file to the generator.
        FieldRows rows = LoadFieldList(ini, table, false).rows;
        ASSERT_EQ(rows.size(), 3u);
        for (const FieldRow& row : rows)
            EXPECT_EQ(row.computed, row[colName] == computed) << row[colName];
        // The query kind is left out because it writes no modifying statements.
        for (DatasetKind kind : {dkFIBplus, dkIBXDataset}) {
            SCOPED_TRACE(int(kind));
            GenerationRequest request;
            request.DatasetKind = kind;
            request.MainTableName = table;
            request.SqlNames = session.SqlNames(alias).value();
            request.FieldRows = rows;
            request.KeyFields = RowKeyFieldsOf(IniFile(ini), table);
            std::ostringstream text;
            LineWriter out(text, "t.TXT");
            WriteSqlStatements(out, request);
            // Insert, update and delete build on one another: the insert makes the row, the others
            // find it by its key, and the delete frees key 1 for the second dataset kind.
            for (const char* property :
                 {"InsertSQL", kind == dkFIBplus ? "UpdateSQL" : "ModifySQL", "DeleteSQL"}) {
                std::string sql = PropertyStatement(text.str(), property);
                auto [statement, names] = Positional(sql);
                QSqlQuery query(db);
                ASSERT_TRUE(query.prepare(statement))
                    << statement.toStdString() << ": " << query.lastError().text().toStdString();
                // The tables passed to this helper have integer columns alone, so 1 fits every
                // parameter, key and old values included.
                for (std::size_t i = 0; i < names.size(); ++i)
                    query.addBindValue(QVariant(1));
                ASSERT_TRUE(query.exec())
                    << statement.toStdString() << ": " << query.lastError().text().toStdString();
                // An update or delete whose condition missed the key would run without an error
                // and change 0 rows, so success alone is not enough.
                EXPECT_EQ(query.numRowsAffected(), 1) << property;
            }
        }
    }
};

TEST_F(GeneratedStatementsTest, RunOnSqlite) {
    WriteBytes(aliasFile, "[DEMO]\r\nDriver=SQLITE\r\nDatabase=demo.sqlite\r\n");
    session.TableNames("DEMO"); // the file is made on first use
    // Opened after the session has made the file. SQLite would otherwise create an empty file of
    // that name by itself.
    Connection c(QStringLiteral("QSQLITE"), [&](QSqlDatabase& db) {
        db.setDatabaseName(QString::fromStdString((dir / "demo.sqlite").string()));
    });
    ASSERT_TRUE(c.opened) << c.error;
    RunEveryStatement("DEMO", c.name);
}

TEST_F(GeneratedStatementsTest, ComputedColumnsAreLeftOutOfModifyStatementsOnSqlite) {
    WriteBytes(aliasFile, "[DEMO]\r\nDriver=SQLITE\r\nDatabase=demo.sqlite\r\n");
    session.TableNames("DEMO");
    Connection c(QStringLiteral("QSQLITE"), [&](QSqlDatabase& db) {
        db.setDatabaseName(QString::fromStdString((dir / "demo.sqlite").string()));
    });
    ASSERT_TRUE(c.opened) << c.error;
    // SQLite refuses an insert or update that names a generated column. TOTAL follows from QTY
    // instead: with the bound value 1 it becomes 2.
    RunModifyStatementsOfAComputedColumn(
        "DEMO", c.name,
        "CREATE TABLE \"PRICED\" (\"ID\" INTEGER PRIMARY KEY, \"QTY\" INTEGER, "
        "\"TOTAL\" INTEGER GENERATED ALWAYS AS (\"QTY\" * 2) VIRTUAL)");
}

TEST_F(GeneratedStatementsTest, RunOnEmbeddedFirebird) {
    WriteBytes(aliasFile, "[FBDEMO]\r\nDriver=FIREBIRD\r\nDatabase=fbdemo.fdb\r\nCharSet=WIN1251\r\n");
    session.TableNames("FBDEMO");
    Connection c(QStringLiteral("QIBASE"), [&](QSqlDatabase& db) {
        db.setDatabaseName(QString::fromStdString((dir / "fbdemo.fdb").string()));
        db.setUserName(QStringLiteral("SYSDBA"));
        // The statements reach Firebird in UTF-8 and the database is WIN1251. With this connection
        // character set the server converts the Cyrillic names; the computed column test below has
        // plain ASCII names and does without it.
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    });
    ASSERT_TRUE(c.opened) << c.error;
    RunEveryStatement("FBDEMO", c.name);
}

TEST_F(GeneratedStatementsTest, ComputedColumnsAreLeftOutOfModifyStatementsOnEmbeddedFirebird) {
    WriteBytes(aliasFile, "[FBDEMO]\r\nDriver=FIREBIRD\r\nDatabase=fbdemo.fdb\r\nCharSet=WIN1251\r\n");
    session.TableNames("FBDEMO");
    Connection c(QStringLiteral("QIBASE"), [&](QSqlDatabase& db) {
        db.setDatabaseName(QString::fromStdString((dir / "fbdemo.fdb").string()));
        db.setUserName(QStringLiteral("SYSDBA"));
    });
    ASSERT_TRUE(c.opened) << c.error;
    // Unquoted names are stored in capitals, so PRICED and its columns match the quoted capital
    // names used by the other databases.
    RunModifyStatementsOfAComputedColumn("FBDEMO", c.name,
                                         "CREATE TABLE PRICED (ID INTEGER NOT NULL PRIMARY KEY, QTY INTEGER, "
                                         "TOTAL COMPUTED BY (QTY * 2))");
}

TEST_F(GeneratedStatementsTest, RunOnPostgres) {
    TestServers servers;
    std::string missing = servers.Missing("VELKAR_TEST_PG");
    if (!missing.empty())
        GTEST_SKIP() << "PostgreSQL: " << missing;
    // The process number keeps test runs at the same time on one server out of each other's
    // tables.
    std::string schema = "statements_" + std::to_string(::getpid());
    ASSERT_EQ(RunPsql(servers, "", "CREATE SCHEMA " + schema + ";"), "");
    // The answer has to be in place before the helpers below make the session log in through the
    // alias.
    login.answer = Login{servers.Get("VELKAR_TEST_PG_USER"), servers.Get("VELKAR_TEST_PG_PASSWORD")};
    WriteBytes(aliasFile, PostgresAlias(servers, "PG", servers.Get("VELKAR_TEST_PG_HOST"), schema));
    {
        // The block ends the Qt connection before the schema is dropped, so that it holds no lock
        // on the tables in it.
        Connection c(QStringLiteral("QPSQL"), [&](QSqlDatabase& db) {
            db.setHostName(QString::fromStdString(servers.Get("VELKAR_TEST_PG_HOST")));
            db.setPort(std::stoi(servers.Get("VELKAR_TEST_PG_PORT")));
            db.setDatabaseName(QString::fromStdString(servers.Get("VELKAR_TEST_PG_DATABASE")));
            db.setUserName(QString::fromStdString(servers.Get("VELKAR_TEST_PG_USER")));
            db.setPassword(QString::fromStdString(servers.Get("VELKAR_TEST_PG_PASSWORD")));
            // The statements name tables without a schema, so the search path has to lead to the
            // one that the alias uses.
            db.setConnectOptions(QStringLiteral("options=-csearch_path=") + QString::fromStdString(schema));
        });
        ASSERT_TRUE(c.opened) << c.error;
        RunEveryStatement("PG", c.name);
        RunModifyStatementsOfAComputedColumn(
            "PG", c.name,
            "CREATE TABLE \"PRICED\" (\"ID\" integer PRIMARY KEY, \"QTY\" integer, "
            "\"TOTAL\" integer GENERATED ALWAYS AS (\"QTY\" * 2) STORED)");
        // An identity column the server refuses values for ("cannot insert a
        // non-DEFAULT value"), beside the key the statements' parameters give.
        RunModifyStatementsOfAComputedColumn("PG", c.name,
                                             "CREATE TABLE \"COUNTED\" (\"K\" integer PRIMARY KEY, "
                                             "\"ID\" integer GENERATED ALWAYS AS IDENTITY, \"QTY\" integer)",
                                             "COUNTED", "ID");
        EXPECT_NE(ReadBytes(ini).find("Field1=\"ID\",ftAutoInc,0,false\r\n"), std::string::npos)
            << ReadBytes(ini);
        EXPECT_EQ(
            prompter.messages.back(),
            "Table COUNTED, field ID: an identity column GENERATED ALWAYS is kept as an ftAutoInc field "
            "marked computed: the generated insert and update statements leave it out, and creating the "
            "description makes an identity column GENERATED BY DEFAULT");
        // Created again from its description, it is an identity column still.
        prompter.confirmAnswers.assign(1, true);
        // The table COUNTED still exists, so this create replaces it, and the single yes above
        // answers the question about that.
        ASSERT_TRUE(CreateTableFromDescription(session, ini, "COUNTED", "PG", prompter));
        QSqlQuery identity(QSqlDatabase::database(c.name));
        // The cast to regclass folds unquoted names to small letters, so the double quotes inside
        // the string are needed to find COUNTED.
        ASSERT_TRUE(identity.exec(QStringLiteral("SELECT attidentity FROM pg_attribute WHERE attrelid = "
                                                 "'\"COUNTED\"'::regclass AND attname = 'ID'")));
        ASSERT_TRUE(identity.next());
        // In pg_attribute "d" stands for GENERATED BY DEFAULT and "a" for GENERATED ALWAYS. The
        // column began as "a", so this also shows the change that the message above announces.
        EXPECT_EQ(identity.value(0).toString(), QStringLiteral("d"));
    }
    RunPsql(servers, "", "DROP SCHEMA " + schema + " CASCADE;");
}

} // namespace
} // namespace velkar::test
