// The Description page against a real folder of tables: alias and directory
// modes, the table list, Add, Add All, Names, New and Create.
#include <QProgressDialog>
#include <QTimer>

#include "DbTestSupport.h"
#include "EngineSession.h"
#include "ParadoxCodePageFixture.h"
#include "WizardFixture.h"
#include "usecases/CreateTable.h"

namespace {

// The tables are made by the engine itself from a description.
const char* const kTablesToMake = "[CUSTOMER.DB]\r\nType=ttParadox\r\n"
                                  "Field0=\"CUSTNO\",ftInteger,0,false\r\n"
                                  "Field1=\"COMPANY\",ftString,30,false\r\n"
                                  "Index0=\"\",\"CUSTNO\", ixPrimary, ixUnique\r\n"
                                  "[ITEMS.DBF]\r\nType=ttDBase\r\n"
                                  "Field0=\"NAME\",ftString,20,false\r\n";

// Each test starts with a folder db() holding one Paradox and one dBASE table, an alias SALES that
// leads to the same folder, and no velkar.ini. Tests act on the form's widgets, then compare the
// two list boxes, the bytes of velkar.ini and what the prompter recorded.
class DescriptionPage : public WizardTest {
protected:
    // The engine makes the tables by folder path, so no alias is needed yet and aliases.ini can be
    // written last.
    void PrepareFolder() override {
        std::filesystem::create_directory(db());
        velkar::test::WriteBytes(dir.path() / "make.ini", kTablesToMake);
        velkar::EngineSession session(dir.path() / "aliases.ini");
        velkar::test::ScriptedPrompter quiet;
        for (const char* table : {"CUSTOMER.DB", "ITEMS.DBF"})
            velkar::CreateTableFromDescription(session, dir.path() / "make.ini", table, db().string(), quiet);
        // The path is relative, yet the alias tests expect the tables of db(): it has to resolve
        // inside the test's folder.
        velkar::test::WriteBytes(dir.path() / "aliases.ini", "[SALES]\r\nDriver=STANDARD\r\nPath=db\r\n");
    }
    // Setting the path is what fills cbxAliasTables, so a test finds both tables listed without
    // doing anything itself.
    void SetUp() override {
        WizardTest::SetUp();
        form->Notebook1->setCurrentIndex(2);
        form->diredtDatabaseName->setText(QString::fromStdString(db().string()));
    }
    std::filesystem::path db() const { return dir.path() / "db"; }
    std::string Ini() const { return velkar::test::ReadBytes(dir.path() / "velkar.ini"); }
    // Keeps the row order and blank rows, so comparing with a QStringList also pins the sorting
    // and the empty last row of cbxINITableNames.
    QStringList Items(const QListWidget* list) const {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // With several equal rows the first one is taken. value(0) gives a null pointer when nothing
    // matches, where indexing an empty list would be out of range.
    void Select(QListWidget* list, const QString& text) {
        list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
    }
};

} // namespace

TEST_F(DescriptionPage, TheDirectoryEditListsItsFolderWithExtensions) {
    EXPECT_EQ(Items(form->cbxAliasTables), (QStringList{"CUSTOMER.DB", "ITEMS.DBF"}));
    // isHidden() rather than isVisible(): a child of a window that is not on screen is never
    // visible, so isVisible() could not tell the two cases apart.
    EXPECT_TRUE(form->lblAliasTablesError->isHidden());
}

TEST_F(DescriptionPage, APartlyTypedPathEmptiesTheListQuietlyAndSaysWhy) {
    form->diredtDatabaseName->setFocus();
    // The cursor goes to the end with nothing selected, so the typed text extends the path to
    // db/x, a folder that does not exist.
    form->diredtDatabaseName->end(false);
    Type(form->diredtDatabaseName, "/x");
    EXPECT_EQ(form->cbxAliasTables->count(), 0);
    EXPECT_FALSE(form->lblAliasTablesError->isHidden());
    EXPECT_TRUE(form->lblAliasTablesError->text().contains("not found"))
        << form->lblAliasTablesError->text().toStdString();
    // The list is looked up again while the user types, so a path that is wrong for the moment may
    // fill the label but must not raise a message box.
    EXPECT_TRUE(prompter.messages.empty());
    form->diredtDatabaseName->setText(QString::fromStdString(db().string()));
    EXPECT_EQ(form->cbxAliasTables->count(), 2);
    EXPECT_TRUE(form->lblAliasTablesError->isHidden());
}

TEST_F(DescriptionPage, AliasModeListsTheAliasAndDirectoryModeTheFolder) {
    EXPECT_GE(form->cbxDatabaseAliases->findText("SALES"), 0);
    Click(form->rbtnAlias);
    EXPECT_TRUE(form->cbxDatabaseAliases->isEnabled());
    EXPECT_FALSE(form->diredtDatabaseName->isEnabled());
    form->cbxDatabaseAliases->setFocus();
    // The lookup follows the edit text: SAL is no alias, so the list empties and the label shows;
    // adding ES completes SALES and the tables come back.
    Type(form->cbxDatabaseAliases->lineEdit(), "SAL");
    EXPECT_EQ(form->cbxAliasTables->count(), 0);
    EXPECT_FALSE(form->lblAliasTablesError->isHidden());
    Type(form->cbxDatabaseAliases->lineEdit(), "ES");
    EXPECT_EQ(Items(form->cbxAliasTables), (QStringList{"CUSTOMER.DB", "ITEMS.DBF"}));
    // The folder changes while alias mode is on, so the click on rbtnDirectory must list the box
    // as it stands now, not the folder shown before.
    form->diredtDatabaseName->setText(QString::fromStdString((dir.path() / "").string()));
    Click(form->rbtnDirectory);
    EXPECT_FALSE(form->cbxDatabaseAliases->isEnabled());
    EXPECT_EQ(form->cbxAliasTables->count(), 0); // the program folder holds no tables
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DescriptionPage, AddDescribesTheSelectedTableAndAsksBeforeOverwriting) {
    // No row is selected yet, so Add has to stop at a message instead of describing anything.
    Click(form->btnAdd);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Table Name is empty"});

    Select(form->cbxAliasTables, "CUSTOMER.DB");
    Click(form->btnAdd);
    EXPECT_EQ(Items(form->cbxINITableNames), (QStringList{"CUSTOMER.DB", ""}));
    std::string ini = Ini();
    EXPECT_NE(ini.find("Name1=CUSTOMER.DB"), std::string::npos) << ini;
    // One unbroken literal, so it also checks that Type, Databasename and the fields follow each
    // other in this order with nothing between them.
    EXPECT_NE(ini.find("Type=ttParadox\r\nDatabasename=" + db().string() +
                       "\r\n"
                       "Field0=\"CUSTNO\",ftInteger,0,false\r\nField1=\"COMPANY\",ftString,30,false\r\n"),
              std::string::npos)
        << ini;

    // A refusal must leave the file byte for byte as it was. The single recorded question also
    // proves that the first Add, with nothing to overwrite, asked none.
    prompter.confirmAnswers = {false};
    Click(form->btnAdd);
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Table description exists. Overwrite ?"});
    EXPECT_EQ(Ini(), ini);
}

TEST_F(DescriptionPage, AnEngineErrorOfAddIsShownInTheErrorBox) {
    Select(form->cbxAliasTables, "CUSTOMER.DB");
    // The file goes after its row was selected, so the list is out of date and the failure comes
    // from the engine when Add opens the table.
    std::filesystem::remove(db() / "CUSTOMER.DB");
    Click(form->btnAdd);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].find("CUSTOMER.DB"), std::string::npos) << prompter.messages[0];
    // The error has to come before any writing: not even an empty description file may be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "velkar.ini"));
}

TEST_F(DescriptionPage, AddAllDescribesEveryTable) {
    Click(form->btnAddAll);
    EXPECT_EQ(Items(form->cbxINITableNames), (QStringList{"CUSTOMER.DB", "ITEMS.DBF", ""}));
    EXPECT_NE(Ini().find("[ITEMS.DBF]\r\nType=ttDBase"), std::string::npos);
}

TEST_F(DescriptionPage, AddAllSaysWhichTablesItCouldNotDescribe) {
    // A file name that would write a section of its own into the description file.
    std::filesystem::copy_file(db() / "ITEMS.DBF", db() / "EVIL\n[X]\nY.DBF");
    // QLineEdit reports no change when it is given the text it already holds, so the box is
    // emptied first; otherwise the list would miss the file just copied.
    form->diredtDatabaseName->setText("");
    form->diredtDatabaseName->setText(QString::fromStdString(db().string()));
    Click(form->btnAddAll);
    // One bad name does not end the run: the two good tables are still described.
    EXPECT_EQ(Items(form->cbxINITableNames), (QStringList{"CUSTOMER.DB", "ITEMS.DBF", ""}));
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The name comes twice, once as the label of the line and once inside the error text, both
    // times with its line breaks escaped so that the box keeps one line per table.
    EXPECT_EQ(prompter.messages[0],
              "Some tables were not described:\nEVIL\\n[X]\\nY.DBF: Table EVIL\\n[X]\\nY.DBF: "
              "the table name holds a control character (\\n), which a description line "
              "cannot hold");
    // Neither a section nor a name entry may carry any part of the bad name.
    EXPECT_EQ(Ini().find("[X]"), std::string::npos);
}

TEST_F(DescriptionPage, AddAllSaysInOneBoxWhatFailedAndWhatDescriptionsLeaveOut) {
    // Copied before the flag is set below, so only ITEMS.DBF has something to leave out and the
    // copy fails for its name alone.
    std::filesystem::copy_file(db() / "ITEMS.DBF", db() / "EVIL\n[X]\nY.DBF");
    std::string items = velkar::test::ReadBytes(db() / "ITEMS.DBF");
    items[28] = 1; // a production index flag with no .MDX beside the table
    velkar::test::WriteBytes(db() / "ITEMS.DBF", items);
    form->diredtDatabaseName->setText("");
    form->diredtDatabaseName->setText(QString::fromStdString(db().string()));
    Click(form->btnAddAll);
    EXPECT_EQ(Items(form->cbxINITableNames), (QStringList{"CUSTOMER.DB", "ITEMS.DBF", ""}));
    // Both kinds of trouble share one box: failures first, then a blank line, then the omissions.
    // ITEMS.DBF is in the second part and still counts as described.
    ASSERT_EQ(prompter.messages.size(), 1u);
    const std::string& text = prompter.messages[0];
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(text.rfind("Some tables were not described:\nEVIL", 0), 0u) << text;
    EXPECT_NE(text.find("\n\nSome descriptions leave something out:\nTable ITEMS.DBF: "), std::string::npos)
        << text;
}

TEST_F(DescriptionPage, AddAllCanBeCancelledBetweenTables) {
    // The timer fires when events are next processed, which has to happen inside the Add All run:
    // before it there is no dialog to find, nothing would be cancelled and both tables would be
    // listed.
    QTimer::singleShot(0, form.get(), [this] {
        if (auto* progress = form->findChild<QProgressDialog*>("AddAllProgress"))
            progress->cancel();
    });
    Click(form->btnAddAll);
    // Cancelling keeps what is done: the first table stays described, the second is never reached.
    EXPECT_EQ(Items(form->cbxINITableNames), (QStringList{"CUSTOMER.DB", ""}));
}

// A folder's tables that declare no code page are read in the one chosen
// beside the folder; an alias's are read in its own from aliases.ini.
TEST_F(DescriptionPage, TheCodePageBoxReadsTheFoldersTablesThatDeclareNone) {
    // The same four stored bytes 84 80 92 80 read two ways, then written as Windows-1251. Code
    // page 866 gives ДАТА, which is C4 C0 D2 C0; 1252 gives „€’€, where the euro sign moves from
    // 80 to 88, hence 84 88 92 88.
    const std::string asCp866 = "Field0=\"\xC4\xC0\xD2\xC0\",ftString,10,false\r\n";  // ДАТА
    const std::string asCp1252 = "Field0=\"\x84\x88\x92\x88\",ftString,10,false\r\n"; // „€’€
    std::filesystem::create_directory(dir.path() / "old");
    velkar::test::WriteParadoxWithCodePage(dir.path() / "old", "OLD.DB", "\x84\x80\x92\x80", 0);
    // The form exists already, so OLDFILES works below only if this file is read again. Its code
    // page differs from the box's default, so the result shows which of the two was used.
    velkar::test::WriteBytes(dir.path() / "aliases.ini",
                             "[OLDFILES]\r\nDriver=STANDARD\r\nPath=old\r\nCodePage=1252\r\n");
    form->diredtDatabaseName->setText(QString::fromStdString((dir.path() / "old").string()));
    EXPECT_EQ(form->cbxCodePage->currentText(), "866");
    EXPECT_TRUE(form->cbxCodePage->isEnabled());

    Select(form->cbxAliasTables, "OLD.DB");
    QTest::keyClicks(form->cbxCodePage, "1252");
    // Asserted, so that a key press that missed the box is not mistaken for a decoding error.
    ASSERT_EQ(form->cbxCodePage->currentText(), "1252");
    Click(form->btnAdd);
    EXPECT_NE(Ini().find(asCp1252), std::string::npos) << Ini();

    QTest::keyClick(form->cbxCodePage, Qt::Key_Home); // the default comes first
    ASSERT_EQ(form->cbxCodePage->currentText(), "866");
    // OLD.DB was described by the Add above, so this run has to ask before it replaces that text.
    prompter.confirmAnswers = {true};
    Click(form->btnAddAll);
    EXPECT_NE(Ini().find(asCp866), std::string::npos) << Ini();

    // The box still says 866 and the file now holds the 866 text, so finding the 1252 text at the
    // end proves that the alias's own code page won.
    Click(form->rbtnAlias);
    EXPECT_FALSE(form->cbxCodePage->isEnabled()) << "an alias has its own";
    form->cbxDatabaseAliases->setEditText("OLDFILES");
    Select(form->cbxAliasTables, "OLD.DB");
    prompter.confirmAnswers = {true};
    Click(form->btnAdd);
    EXPECT_NE(Ini().find(asCp1252), std::string::npos) << Ini();
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DescriptionPage, NamesListsEveryTableAgainAtEachClick) {
    Click(form->btnAddNames);
    Click(form->btnAddNames);
    // Names are appended without looking for duplicates, and the blank row stays last.
    EXPECT_EQ(Items(form->cbxINITableNames),
              (QStringList{"CUSTOMER.DB", "ITEMS.DBF", "CUSTOMER.DB", "ITEMS.DBF", ""}));
    // Only the list of names grows; no description section is written.
    EXPECT_EQ(Ini().find("[CUSTOMER.DB]"), std::string::npos);
}

TEST_F(DescriptionPage, NewStartsADescriptionWithTheTypedName) {
    prompter.inputAnswers = {std::string("Заказы")};
    Click(form->btnNew);
    EXPECT_EQ(prompter.shown, std::vector<std::string>{"Enter Table Name: New Table Name"});
    EXPECT_EQ(Items(form->cbxINITableNames), (QStringList{QString::fromUtf8("Заказы"), ""}));
    // The typed UTF-8 name is stored as Windows-1251, one byte a letter: З is C7, а is E0. The
    // fields follow the header directly, so a new description starts without a Type line.
    EXPECT_NE(Ini().find("[\xC7\xE0\xEA\xE0\xE7\xFB]\r\nField0=\"ID\",ftInteger,0,false\r\n"
                         "Field1=\"NAME\",ftString,10,false\r\nIndex0=\"\",\"ID\", ixPrimary, ixUnique\r\n"),
              std::string::npos);
}

TEST_F(DescriptionPage, CreateAsksAndCreatesTheSelectedDescription) {
    // With no description selected the click must end in a message, before any question.
    Click(form->btnCreateTable);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Select Table From INI file Table List"});

    prompter.inputAnswers = {std::string("ORDERS")};
    Click(form->btnNew);
    Select(form->cbxINITableNames, "ORDERS");
    Click(form->btnCreateTable);
    EXPECT_EQ(prompter.questions.back(), "Create Table ORDERS in directory " + db().string() + " ?");

    // The same description now goes to an alias, and the question must name the alias instead of
    // the folder.
    Click(form->rbtnAlias);
    form->cbxDatabaseAliases->setEditText("SALES");
    prompter.confirmAnswers = {true};
    Click(form->btnCreateTable);
    EXPECT_EQ(prompter.questions.back(), "Create Table ORDERS with DB Alias SALES ?");
    // The description was given no Type and no extension, and it comes out as a Paradox table,
    // ORDERS.DB.
    EXPECT_EQ(prompter.messages.back(), "ОК!\nTable ORDERS.DB was created in alias SALES");
    EXPECT_TRUE(std::filesystem::exists(db() / "ORDERS.DB"));
}

// The table goes into the folder the page shows, wherever the program was
// started, and the message names that folder.
TEST_F(DescriptionPage, CreateInDirectoryModeUsesTheFolderShown) {
    std::filesystem::create_directory(dir.path() / "started-here");
    // If the page resolved the place against the working directory, the table would land in this
    // folder, which is why it must still be empty at the end.
    velkar::test::WorkingDirectory cwd(dir.path() / "started-here");
    prompter.inputAnswers = {std::string("ORDERS")};
    Click(form->btnNew);
    Select(form->cbxINITableNames, "ORDERS");
    // The trailing separator is deliberate: the question repeats the path as typed, while the
    // success message names the folder without it.
    form->diredtDatabaseName->setText(QString::fromStdString((db() / "").string()));
    prompter.confirmAnswers = {true};
    Click(form->btnCreateTable);
    EXPECT_EQ(prompter.questions.back(), "Create Table ORDERS in directory " + (db() / "").string() + " ?");
    EXPECT_EQ(prompter.messages.back(), "ОК!\nTable ORDERS.DB was created in " + db().string());
    EXPECT_TRUE(std::filesystem::exists(db() / "ORDERS.DB"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "started-here"));
    // Create must refresh the table list by itself, since the path did not change.
    EXPECT_EQ(Items(form->cbxAliasTables), (QStringList{"CUSTOMER.DB", "ITEMS.DBF", "ORDERS.DB"}));

    // An empty box chooses no place: nothing is asked or created.
    form->diredtDatabaseName->clear();
    // The count is kept because questions still holds the earlier one; an equal count afterwards
    // shows that nothing new was asked.
    std::size_t asked = prompter.questions.size();
    Click(form->btnCreateTable);
    EXPECT_EQ(prompter.messages.back(), "Choose the directory to create the table in");
    EXPECT_EQ(prompter.questions.size(), asked);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "started-here"));
}

TEST_F(DescriptionPage, CreateIntoAnAliasListsTheNewTable) {
    Click(form->rbtnAlias);
    form->cbxDatabaseAliases->setEditText("SALES");
    // Checked beforehand, so that the longer list at the end can only come from Create and not
    // from choosing the alias.
    ASSERT_EQ(Items(form->cbxAliasTables), (QStringList{"CUSTOMER.DB", "ITEMS.DBF"}));
    prompter.inputAnswers = {std::string("ORDERS")};
    Click(form->btnNew);
    Select(form->cbxINITableNames, "ORDERS");
    prompter.confirmAnswers = {true};
    Click(form->btnCreateTable);
    EXPECT_EQ(Items(form->cbxAliasTables), (QStringList{"CUSTOMER.DB", "ITEMS.DBF", "ORDERS.DB"}));
}

TEST_F(DescriptionPage, NewSelectsTheNewDescriptionAndScrollsToIt) {
    std::string many = "[Tables]\r\n";
    for (int i = 1; i <= 60; ++i)
        many += "Name" + std::to_string(i) + "=T" + std::to_string(i) + "\r\n";
    velkar::test::WriteBytes(dir.path() / "many.ini", many);
    form->edtINIfile->setText(QString::fromStdString((dir.path() / "many.ini").string()));
    Activate();
    // 60 names and the blank last row; a list this long makes the new entry need scrolling.
    ASSERT_EQ(form->cbxINITableNames->count(), 61);

    prompter.inputAnswers = {std::string("ORDERS")};
    Click(form->btnNew);
    QListWidgetItem* current = form->cbxINITableNames->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(), "ORDERS");
    EXPECT_TRUE(current->isSelected());
    // visualItemRect is in viewport coordinates, so a row scrolled out, even partly, falls outside
    // this rectangle.
    QRect shown = form->cbxINITableNames->viewport()->rect();
    EXPECT_TRUE(shown.contains(form->cbxINITableNames->visualItemRect(current))) << "out of view";

    // Overwriting a description listed early selects it where it stands.
    prompter.inputAnswers = {std::string("T2")};
    prompter.confirmAnswers = {true};
    Click(form->btnNew);
    ASSERT_NE(form->cbxINITableNames->currentItem(), nullptr);
    // Rows count from 0, so T2, the second name, is row 1. Selecting the end of the list, right
    // for a new name, would be wrong here.
    EXPECT_EQ(form->cbxINITableNames->currentRow(), 1);
    EXPECT_TRUE(
        shown.contains(form->cbxINITableNames->visualItemRect(form->cbxINITableNames->currentItem())));
}

// Long texts wrap or scroll inside the window: Next and Close stay on it.
TEST_F(DescriptionPage, ALongMissingPathOrTableNameKeepsTheWindowItsWidth) {
    Activate();
    // About 600 characters with no space to wrap at, the hardest case for the error label; the
    // table name below is 320 characters long.
    form->diredtDatabaseName->setText("/" + QString("missing-folder-").repeated(40) + "/");
    form->cbxTableName->addItem(QString("LONG_TABLE_NAME_").repeated(20));
    // Layout changes wait in the event queue, so sizes measured before this would be the old ones.
    QApplication::processEvents();
    // A hidden label takes no room in the layout, and the width checks would then prove nothing.
    ASSERT_FALSE(form->lblAliasTablesError->isHidden());
    // The layout's minimum is checked as well as the present width, because a larger minimum would
    // force the window wider at its next resize.
    EXPECT_LE(form->minimumSizeHint().width(), 506);
    EXPECT_LE(form->width(), 506);
    QPoint closeCorner = form->btnClose->mapTo(form.get(), form->btnClose->rect().bottomRight());
    EXPECT_TRUE(form->rect().contains(closeCorner));
}
