// The keyed statements of every dataset kind that writes them, run on a
// table whose key has two fields and which has a field named OLD_ and
// another field's name, among many rows that share the first key field: the
// parameters bound as each dataset library binds them, every statement
// touches exactly the row it means and writes the values the user gave.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <sstream>
#include <unistd.h>

#include "DbTestSupport.h"
#include "EngineSession.h"
#include "FieldListLoader.h"
#include "GeneratorError.h"
#include "IniFile.h"
#include "SqlServerTestSupport.h"
#include "SqlStatementWriter.h"
#include "StatementRunSupport.h"
#include "TestSupport.h"
#include "platform/Win1251.h"
#include "usecases/CreateTable.h"
#include "usecases/FormRequest.h"

namespace velkar::test {
namespace {

namespace fs = std::filesystem;

const std::string Table = "SALARY_HISTORY";

// One record as the dataset holds it: field name to value.
using Record = std::map<std::string, QVariant>;

Record Salary(int emp, int change, int salary, int oldSalary, const char* note) {
    return {{"EMP_NO", emp},
            {"CHANGE_NO", change},
            {"SALARY", salary},
            {"OLD_SALARY", oldSalary},
            {"NOTE", note}};
}

// How a dataset library fills a parameter of its keyed statements: OLD_ +
// name is the old value of name; FIB+ and IBX also read NEW_ + name as the
// new value of name; any other name is the new value of that field.
struct Library {
    const char* name;
    OutputTarget target;
    DatasetKind kind;
    bool readsNewPrefix;
};
constexpr Library Libraries[] = {
    {"FIB+", OutputTarget::Delphi, dkFIBplus, true},
    {"IBX", OutputTarget::Delphi, dkIBXDataset, true},
    {"SQLdb", OutputTarget::Lazarus, dkTable, false},
};

QVariant FieldValue(const Record& record, const std::string& field) {
    auto found = record.find(UpperCase1251(field));
    if (found == record.end()) {
        ADD_FAILURE() << "Field not found: " << field;
        return {};
    }
    return found->second;
}

QVariant Bound(const Library& library, const std::string& parameter, const Record& old, const Record& now) {
    const std::string prefix = UpperCase1251(parameter.substr(0, 4));
    if (prefix == "OLD_")
        return FieldValue(old, parameter.substr(4));
    if (library.readsNewPrefix && prefix == "NEW_")
        return FieldValue(now, parameter.substr(4));
    return FieldValue(now, parameter);
}

class KeyedStatementsTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path aliasFile = dir / "aliases.ini";
    fs::path ini = dir / "velkar.ini";
    EngineSession session{aliasFile};
    ScriptedPrompter prompter;
    ScriptedLogin login;

    void SetUp() override {
        session.SetLoginProvider(&login);
        WriteBytes(ini, CrlfLines({
                            "[Tables]",
                            "Name1=" + Table,
                            "",
                            "[" + Table + "]",
                            "Field0=\"EMP_NO\",ftInteger,0,true",
                            "Field1=\"CHANGE_NO\",ftInteger,0,true",
                            "Field2=\"SALARY\",ftInteger,0,false",
                            "Field3=\"OLD_SALARY\",ftInteger,0,false",
                            "Field4=\"NOTE\",ftString,10,false",
                            "Index0=\"\", \"EMP_NO;CHANGE_NO\", ixPrimary, ixUnique",
                        }));
    }

    // The request the wizard builds for a form of library's kind on the table.
    GenerationRequest RequestFor(const Library& library, const std::string& alias) {
        FormChoices choices;
        choices.target = library.target;
        choices.datasetKind = library.kind;
        choices.mainTable = Table;
        choices.aliasName = alias;
        choices.fieldRows = LoadFieldList(ini, Table, false).rows;
        AliasLookups lookups{[&](const std::string& name) { return session.SqlNames(name); },
                             [&](const std::string& name) { return session.Storage(name); }};
        return BuildGenerationRequest(choices, IniFile(ini), lookups);
    }

    std::string FormText(const Library& library, const GenerationRequest& request) {
        std::ostringstream text;
        LineWriter out(text, "t.TXT");
        if (library.target == OutputTarget::Lazarus)
            WriteSqlStatements(out, request, SqldbStatements);
        else
            WriteSqlStatements(out, request);
        return text.str();
    }

    // Runs sql with its parameters bound as library binds them; the rows it
    // changed, or for a select the rows it read.
    int Run(QSqlDatabase& db, const Library& library, const std::string& sql, const Record& old,
            const Record& now) {
        auto [statement, names] = Positional(sql);
        QSqlQuery query(db);
        EXPECT_TRUE(query.prepare(statement))
            << statement.toStdString() << ": " << query.lastError().text().toStdString();
        for (const std::string& name : names)
            query.addBindValue(Bound(library, name, old, now));
        EXPECT_TRUE(query.exec()) << statement.toStdString() << ": "
                                  << query.lastError().text().toStdString();
        if (!query.isSelect())
            return query.numRowsAffected();
        int count = 0;
        while (query.next())
            ++count;
        return count;
    }

    static int Scalar(QSqlDatabase& db, const std::string& sql) {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QString::fromStdString(sql)))
            << sql << ": " << query.lastError().text().toStdString();
        return query.next() ? query.value(0).toInt() : -1;
    }

    // Forty changes of two employees each: every row of one employee shares
    // the first key field.
    static void Fill(QSqlDatabase& db) {
        QSqlQuery clear(db);
        ASSERT_TRUE(clear.exec(QStringLiteral("DELETE FROM \"SALARY_HISTORY\"")))
            << clear.lastError().text().toStdString();
        QSqlQuery insert(db);
        ASSERT_TRUE(
            insert.prepare(QStringLiteral("INSERT INTO \"SALARY_HISTORY\" (\"EMP_NO\", \"CHANGE_NO\", "
                                          "\"SALARY\", \"OLD_SALARY\", \"NOTE\") VALUES (?, ?, ?, ?, ?)")));
        for (int emp : {1, 2})
            for (int change = 1; change <= 40; ++change) {
                for (const QVariant& value : {QVariant(emp), QVariant(change), QVariant(1000 + change),
                                              QVariant(900 + change), QVariant(QStringLiteral("n"))})
                    insert.addBindValue(value);
                ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
            }
    }

    static std::string Row(int emp, int change) {
        return " FROM \"SALARY_HISTORY\" WHERE \"EMP_NO\" = " + std::to_string(emp) +
               " AND \"CHANGE_NO\" = " + std::to_string(change);
    }

    // Every keyed statement of library's form on the table, on a table of
    // eighty rows: each changes the one row it means.
    void RunKeyedStatements(QSqlDatabase& db, const Library& library, const GenerationRequest& request) {
        SCOPED_TRACE(library.name);
        const std::string text = FormText(library, request);
        bool carriesOldSalary = text.find("OLD_SALARY,") != std::string::npos;
        Fill(db);
        const Record none;
        const Record added = Salary(1, 41, 3000, 2000, "added");
        EXPECT_EQ(Run(db, library, PropertyStatement(text, "InsertSQL"), none, added), 1);
        EXPECT_EQ(Scalar(db, "SELECT \"SALARY\"" + Row(1, 41)), 3000);
        if (carriesOldSalary) { // its own new value, not SALARY's
            EXPECT_EQ(Scalar(db, "SELECT \"OLD_SALARY\"" + Row(1, 41)), 2000);
        }

        const Record old = Salary(1, 7, 1007, 907, "n");
        const Record changed = Salary(1, 7, 2000, 1007, "changed");
        if (library.target == OutputTarget::Delphi) {
            EXPECT_EQ(Run(db, library, PropertyStatement(text, "RefreshSQL"), old, old), 1);
        }
        const char* modify = library.kind == dkIBXDataset ? "ModifySQL" : "UpdateSQL";
        EXPECT_EQ(Run(db, library, PropertyStatement(text, modify), old, changed), 1);
        EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM \"SALARY_HISTORY\" WHERE \"NOTE\" = 'changed'"), 1);
        EXPECT_EQ(Scalar(db, "SELECT \"SALARY\"" + Row(1, 7)), 2000);
        if (carriesOldSalary) {
            EXPECT_EQ(Scalar(db, "SELECT \"OLD_SALARY\"" + Row(1, 7)), 1007);
        }

        EXPECT_EQ(Run(db, library, PropertyStatement(text, "DeleteSQL"), Salary(1, 8, 1008, 908, "n"), none),
                  1);
        EXPECT_EQ(Scalar(db, "SELECT COUNT(*)" + Row(1, 8)), 0);
        EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM \"SALARY_HISTORY\""), 80);
    }

    void RunEveryLibrary(const std::string& alias, const QString& connection) {
        prompter.confirmAnswers.assign(10, true);
        ASSERT_TRUE(CreateTableFromDescription(session, ini, Table, alias, prompter));
        QSqlDatabase db = QSqlDatabase::database(connection);
        for (const Library& library : Libraries) {
            GenerationRequest request = RequestFor(library, alias);
            ASSERT_EQ(request.KeyFields, (std::vector<std::string>{"EMP_NO", "CHANGE_NO"}));
            if (library.target == OutputTarget::Lazarus) {
                // SQLdb has no name for OLD_SALARY's new value: that form is
                // refused, and the table's other fields are run without it.
                EXPECT_EQ(
                    GeneratorErrorOf(library, request),
                    "The form cannot save the field OLD_SALARY of SALARY_HISTORY: SQLdb reads a parameter "
                    "named OLD_... as the old value of the field named after the prefix and has no other "
                    "name for a field's new value, so the insert and update statements could not carry it "
                    "(the Delphi FIB+ and IBX dataset kinds can)");
                request.FieldRows.erase(request.FieldRows.begin() + 3);
            }
            RunKeyedStatements(db, library, request);
        }
    }

    std::string GeneratorErrorOf(const Library& library, const GenerationRequest& request) {
        try {
            FormText(library, request);
        } catch (const GeneratorError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(KeyedStatementsTest, EachStatementChangesOneRowOnSqlite) {
    WriteBytes(aliasFile, "[DEMO]\r\nDriver=SQLITE\r\nDatabase=demo.sqlite\r\n");
    session.TableNames("DEMO"); // the file is made on first use
    Connection c(QStringLiteral("QSQLITE"), [&](QSqlDatabase& db) {
        db.setDatabaseName(QString::fromStdString((dir / "demo.sqlite").string()));
    });
    ASSERT_TRUE(c.opened) << c.error;
    RunEveryLibrary("DEMO", c.name);
}

TEST_F(KeyedStatementsTest, EachStatementChangesOneRowOnEmbeddedFirebird) {
    WriteBytes(aliasFile, "[FBDEMO]\r\nDriver=FIREBIRD\r\nDatabase=fbdemo.fdb\r\nCharSet=WIN1251\r\n");
    session.TableNames("FBDEMO");
    Connection c(QStringLiteral("QIBASE"), [&](QSqlDatabase& db) {
        db.setDatabaseName(QString::fromStdString((dir / "fbdemo.fdb").string()));
        db.setUserName(QStringLiteral("SYSDBA"));
    });
    ASSERT_TRUE(c.opened) << c.error;
    RunEveryLibrary("FBDEMO", c.name);
}

TEST_F(KeyedStatementsTest, EachStatementChangesOneRowOnPostgres) {
    TestServers servers;
    std::string missing = servers.Missing("VELKAR_TEST_PG");
    if (!missing.empty())
        GTEST_SKIP() << "PostgreSQL: " << missing;
    std::string schema = "keyed_" + std::to_string(::getpid());
    ASSERT_EQ(RunPsql(servers, "", "CREATE SCHEMA " + schema + ";"), "");
    login.answer = Login{servers.Get("VELKAR_TEST_PG_USER"), servers.Get("VELKAR_TEST_PG_PASSWORD")};
    WriteBytes(aliasFile, PostgresAlias(servers, "PG", servers.Get("VELKAR_TEST_PG_HOST"), schema));
    {
        Connection c(QStringLiteral("QPSQL"), [&](QSqlDatabase& db) {
            db.setHostName(QString::fromStdString(servers.Get("VELKAR_TEST_PG_HOST")));
            db.setPort(std::stoi(servers.Get("VELKAR_TEST_PG_PORT")));
            db.setDatabaseName(QString::fromStdString(servers.Get("VELKAR_TEST_PG_DATABASE")));
            db.setUserName(QString::fromStdString(servers.Get("VELKAR_TEST_PG_USER")));
            db.setPassword(QString::fromStdString(servers.Get("VELKAR_TEST_PG_PASSWORD")));
            db.setConnectOptions(QStringLiteral("options=-csearch_path=") + QString::fromStdString(schema));
        });
        ASSERT_TRUE(c.opened) << c.error;
        RunEveryLibrary("PG", c.name);
    }
    RunPsql(servers, "", "DROP SCHEMA " + schema + " CASCADE;");
}

} // namespace
} // namespace velkar::test
