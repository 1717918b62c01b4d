// The Description page on a PostgreSQL alias of the test server: the login
// box when the server asks for a password, then the table list, Add and
// Create. Skips, saying why, when the server could not be started.
#include <QDialog>
#include <QTimer>
#include <unistd.h>

#include "SqlServerTestSupport.h"
#include "WizardFixture.h"

namespace {

class LoginBoxTest : public WizardTest {
protected:
    velkar::test::TestServers servers;
    std::string schema = "velkar_app_" + std::to_string(::getpid());
    std::string asked; // the user name the box showed

    void PrepareFolder() override {
        if (!servers.Missing("VELKAR_TEST_PG").empty())
            return;
        velkar::test::RunPsql(servers, "",
                              "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema + ";");
        velkar::test::RunPsql(servers, schema,
                              "CREATE TABLE goods (id integer PRIMARY KEY, name varchar(20));");
        velkar::test::WriteBytes(
            dir.path() / "aliases.ini",
            velkar::test::PostgresAlias(servers, "SHOP", servers.Get("VELKAR_TEST_PG_HOST"), schema));
    }
    void SetUp() override {
        std::string missing = servers.Missing("VELKAR_TEST_PG");
        if (!missing.empty())
            GTEST_SKIP() << "PostgreSQL: " << missing;
        WizardTest::SetUp();
        form->Notebook1->setCurrentIndex(2);
    }
    void TearDown() override {
        if (IsSkipped())
            return;
        WizardTest::TearDown();
        velkar::test::RunPsql(servers, "", "DROP SCHEMA " + schema + " CASCADE;");
    }

    // Answers the next login box with password (Cancel when nullopt).
    void AnswerLogin(std::optional<std::string> password) {
        QTimer::singleShot(0, [this, password] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box && box->objectName() == "LoginBox");
            asked = box->findChild<QLineEdit*>("edtLoginUser")->text().toStdString();
            auto* edit = box->findChild<QLineEdit*>("edtLoginPassword");
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            if (!password) {
                qobject_cast<QDialog*>(box)->reject();
                return;
            }
            edit->setText(QString::fromStdString(*password));
            qobject_cast<QDialog*>(box)->accept();
        });
    }
    void ChooseAlias() {
        Click(form->rbtnAlias);
        form->cbxDatabaseAliases->setCurrentIndex(form->cbxDatabaseAliases->findText("SHOP"));
    }
};

TEST_F(LoginBoxTest, TheBoxAsksOnceThenTheAliasListsDescribesAndCreates) {
    AnswerLogin(servers.Get("VELKAR_TEST_PG_PASSWORD"));
    ChooseAlias();
    EXPECT_EQ(asked, servers.Get("VELKAR_TEST_PG_USER")) << "the alias's user name is filled in";
    ASSERT_EQ(form->cbxAliasTables->count(), 1) << form->lblAliasTablesError->text().toStdString();
    EXPECT_EQ(form->cbxAliasTables->item(0)->text(), "goods");

    form->cbxAliasTables->setCurrentRow(0);
    Click(form->btnAdd); // no second box: the login is kept while the wizard runs
    std::string ini = velkar::test::ReadBytes(dir.path() / "velkar.ini");
    EXPECT_NE(ini.find("Field1=\"name\",ftString,20,false"), std::string::npos) << ini;

    velkar::test::WriteBytes(
        dir.path() / "velkar.ini",
        ini + "[NEWONE]\r\nField0=\"ID\",ftInteger,0,true\r\nIndex0=\"\",\"ID\", ixPrimary, ixUnique\r\n");
    prompter.confirmAnswers = {true};
    form->cbxINITableNames->clear();
    form->cbxINITableNames->addItem("NEWONE");
    form->cbxINITableNames->setCurrentRow(0);
    Click(form->btnCreateTable);
    EXPECT_EQ(prompter.messages.back(), "\xD0\x9E\xD0\x9A!\nTable NEWONE was created in alias SHOP");
    EXPECT_NE(velkar::test::RunPsql(servers, schema, "SELECT count(*) FROM \"NEWONE\";").find("0"),
              std::string::npos);
    EXPECT_EQ(velkar::test::ReadBytes(dir.path() / "velkar.ini").find(servers.Get("VELKAR_TEST_PG_PASSWORD")),
              std::string::npos);
}

TEST_F(LoginBoxTest, AWrongPasswordOrACancelLeavesTheListEmptyAndSaysWhy) {
    AnswerLogin("wrong");
    ChooseAlias();
    EXPECT_EQ(form->cbxAliasTables->count(), 0);
    QString why = form->lblAliasTablesError->text();
    EXPECT_TRUE(why.startsWith("Alias SHOP: the PostgreSQL server ")) << why.toStdString();
    EXPECT_TRUE(why.contains("refused the login of user velkar: wrong user name or password"))
        << why.toStdString();
    EXPECT_FALSE(why.contains("wrong\"")) << "the password never shows";

    AnswerLogin(std::nullopt);
    form->cbxDatabaseAliasesChange();
    EXPECT_TRUE(form->lblAliasTablesError->text().endsWith(
        "asks for the password of user velkar, and none was given"))
        << form->lblAliasTablesError->text().toStdString();
}

} // namespace
