// Next and Back: the fixed page order, the checks with their messages and
// what leaving each page prepares.
#include <unistd.h>

#include "WizardFixture.h"

namespace {

class PageFlow : public WizardWithDescriptions {
protected:
    void ToTables() {
        Next();
        Next();
        Next();
        ASSERT_EQ(Page(), 3);
    }
    void ToFields(const QString& table) {
        ToTables();
        form->cbxTableName->setEditText(table);
        Next();
        ASSERT_EQ(Page(), 4);
    }
    std::string Ini() const { return velkar::test::ReadBytes(dir.path() / "velkar.ini"); }
};

} // namespace

TEST_F(PageFlow, NextWalksEveryPageAndBackWalksThemBack) {
    ToFields("CUSTOMER.DB");
    Next();
    Next();
    EXPECT_EQ(Page(), 6);
    EXPECT_FALSE(form->btnNext->isEnabled());
    EXPECT_TRUE(form->btnPrev->isEnabled());
    Back();
    EXPECT_EQ(Page(), 5);
    EXPECT_TRUE(form->btnNext->isEnabled());
    for (int i = 0; i < 5; ++i)
        Back();
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(form->btnPrev->isEnabled());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PageFlow, AnEmptyDescriptionFileNameStopsOnTheIniFilePage) {
    Next();
    form->edtINIfile->clear();
    EXPECT_FALSE(form->btnNext->isEnabled());
    Back();
    Next();
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(form->btnNext->isEnabled());
    Next();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"INI file Name is Empty"});
}

TEST_F(PageFlow, LeavingTheDescriptionPageFillsTheThreeTableBoxesAndKeepsTheirTexts) {
    Next();
    Next();
    form->cbxDetailName->setEditText("ITEMS.DB");
    Next();
    for (QComboBox* box : {form->cbxTableName, form->cbxDetailName, form->cbxLookupName}) {
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(0), "CUSTOMER.DB");
        EXPECT_EQ(box->itemText(2), "");
    }
    EXPECT_EQ(form->cbxTableName->currentText(), "");
    EXPECT_EQ(form->cbxDetailName->currentText(), "ITEMS.DB");
}

struct TablesCase {
    const char* name;
    const char* table;
    bool master;
    const char* detail;
    bool lookup;
    const char* lookupTable;
    const char* message; // nullptr: the page is left
    int rowsLoaded;
    const char* detailShown;
    const char* lookupShown;
};
VELKAR_PRINT_CASE_AS_NAME(TablesCase)

class TablesPageChecks : public PageFlow, public ::testing::WithParamInterface<TablesCase> {};

TEST_P(TablesPageChecks, ChecksInOrderAndKeepWhatWasDoneBefore) {
    const TablesCase& c = GetParam();
    ToTables();
    form->cbxTableName->setEditText(QString::fromUtf8(c.table));
    if (c.master)
        form->rbtnMasterForm->setChecked(true);
    form->cbxDetailName->setEditText(c.detail);
    form->cbxLookupFields->setChecked(c.lookup);
    form->cbxLookupName->setEditText(c.lookupTable);
    form->edtDetailName->setText("old detail");
    form->edtLookupName->setText("old lookup");
    Next();
    if (c.message) {
        EXPECT_EQ(Page(), 3);
        EXPECT_EQ(prompter.messages, std::vector<std::string>{c.message});
    } else {
        EXPECT_EQ(Page(), 4);
        EXPECT_TRUE(prompter.messages.empty());
    }
    EXPECT_EQ(Child<QTableWidget>("StringGrid1")->rowCount(), c.rowsLoaded);
    EXPECT_EQ(form->edtDetailName->text(), c.detailShown);
    EXPECT_EQ(form->edtLookupName->text(), c.lookupShown);
}

INSTANTIATE_TEST_SUITE_P(
    PageFlow, TablesPageChecks,
    ::testing::Values(TablesCase{"EmptyTableName", "", false, "", false, "", "Table Name is Empty", 1,
                                 "old detail", "old lookup"},
                      TablesCase{"MasterWithoutDetail", "CUSTOMER.DB", true, "", false, "",
                                 "Detail Table Name is Empty", 3, "", "old lookup"},
                      TablesCase{"LookupWithoutTable", "CUSTOMER.DB", true, "TABLE2", true, "",
                                 "Lookup Table Name is Empty", 3, "TABLE2", ""},
                      TablesCase{"SimpleFormEmptiesDetailAndLookup", "CUSTOMER.DB", false, "TABLE2", false,
                                 "TABLE2", nullptr, 3, "", ""},
                      TablesCase{"MasterAndLookupNamesGoToFinish", "TABLE2", true, "CUSTOMER.DB", true,
                                 "TABLE2", nullptr, 2, "CUSTOMER.DB", "TABLE2"},
                      TablesCase{"BlanksAreATableName", "   ", false, "", false, "", nullptr, 0, "", ""},
                      TablesCase{"UndescribedTableGivesNoRows", "NEW.DB", false, "", false, "", nullptr, 0,
                                 "", ""}),
    [](const ::testing::TestParamInfo<TablesCase>& info) { return std::string(info.param.name); });

TEST_F(PageFlow, LeavingTablesLoadsTheFieldListAndTheAlias) {
    ToFields("CUSTOMER.DB");
    ASSERT_EQ(Child<QTableWidget>("StringGrid1")->rowCount(), 3);
    const char* expected[3][8] = {{"1", "CUSTNO", "CUSTNO", "TDBEdit", "+", "ftFloat", "0", ""},
                                  {"2", "COMPANY", "COMPANY", "TDBEdit", "+", "ftString", "30", ""},
                                  {"3", "ADDED", "ADDED", "TDBDateEdit", "+", "ftDate", "0", "D"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(CellText(c, r), expected[r][c]) << "row " << r << " column " << c;
    // The № cell is the row's fixed header cell.
    EXPECT_EQ(Child<QTableWidget>("StringGrid1")->verticalHeaderItem(2)->text(), "3");
    EXPECT_EQ(form->edtAliasName->text(), "SALESDB");
}

TEST_F(PageFlow, TheRecordEditingFormKindLoadsTEditRows) {
    ToTables();
    form->rbtnEditForm->setChecked(true);
    form->cbxTableName->setEditText("TABLE2");
    Next();
    ASSERT_EQ(Child<QTableWidget>("StringGrid1")->rowCount(), 2);
    EXPECT_EQ(CellText(3, 0), "TEdit");
    EXPECT_EQ(CellText(7, 1), "T");
}

struct NamesCase {
    const char* name;
    const char* table;
    const char* form;
    const char* source;
};
VELKAR_PRINT_CASE_AS_NAME(NamesCase)

class FinishNames : public PageFlow, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(FinishNames, LeavingFieldsProposesTheNames) {
    ToFields(QString::fromUtf8(GetParam().table));
    Next();
    EXPECT_EQ(form->edtTableName->text(), QString::fromUtf8(GetParam().table));
    EXPECT_EQ(form->edtFormName->text(), GetParam().form);
    EXPECT_EQ(form->edtDatasourceName->text(), GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(
    PageFlow, FinishNames,
    ::testing::Values(NamesCase{"Extension", "Orders.DB", "frmOrders", "dsOrders"},
                      NamesCase{"Cyrillic", "Заказы 2003", "frmZakazy_2003", "dsZakazy_2003"},
                      NamesCase{"Punctuation", "$$$", "frm", "ds"}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

TEST_F(PageFlow, NamesAreProposedAgainOnEveryForwardStepFromFields) {
    ToFields("CUSTOMER.DB");
    Next();
    form->edtFormName->setText("frmMine");
    Back();
    Next();
    EXPECT_EQ(form->edtFormName->text(), "frmCUSTOMER");
}

TEST_F(PageFlow, LeavingFieldsWritesTheGridIntoTheDescription) {
    ToTables();
    form->cbxTableName->setEditText("TABLE2");
    Next();
    Child<QTableWidget>("StringGrid1")->item(0, 2)->setText("Customer number");
    Next();
    EXPECT_EQ(Page(), 5);
    std::string ini = Ini();
    EXPECT_NE(
        ini.find("[TABLE2]\r\nField0=\"ID\",ftInteger,0,false\r\nField1=\"NAME\",ftString,10,false\r\n"
                 "Index0=\"\",\"ID\", ixPrimary, ixUnique\r\nLabel0=Customer number\r\nEdit0=TDBEdit\r\n"
                 "Label1=NAME\r\nEdit1=TDBEdit\r\nField2=\r\n"),
        std::string::npos)
        << ini;
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PageFlow, AFailedSaveIsShownAndTheFieldsPageStays) {
    ToFields("TABLE2");
    Child<QTableWidget>("StringGrid1")->item(0, 1)->setText("I\"D");
    std::string before = Ini();
    Next();
    EXPECT_EQ(Page(), 4);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].find("quote"), std::string::npos) << prompter.messages[0];
    EXPECT_EQ(Ini(), before);
}

TEST_F(PageFlow, CyrillicTableNamesTravelAsWindows1251) {
    ToTables();
    form->cbxTableName->setFocus();
    form->cbxTableName->clearEditText();
    Type(form->cbxTableName->lineEdit(), QString::fromUtf8("Клиенты"));
    EXPECT_EQ(form->cbxTableName->currentText(), QString::fromUtf8("Клиенты"));
    Next();
    Next();
    EXPECT_NE(Ini().find("[\xCA\xEB\xE8\xE5\xED\xF2\xFB]"), std::string::npos);
    EXPECT_EQ(form->edtFormName->text(), "frmKlienty");
}

namespace {

struct UnwritableCase {
    const char* name;
    bool needsNonRoot; // root writes into a read-only folder all the same
    void (*makeUnwritable)(const std::filesystem::path& folder);
};

VELKAR_PRINT_CASE_AS_NAME(UnwritableCase)

class UnwritableDescriptionFile : public PageFlow, public ::testing::WithParamInterface<UnwritableCase> {};

const UnwritableCase kUnwritableCases[] = {
    {"FolderGone", false,
     [](const std::filesystem::path& folder) { std::filesystem::rename(folder, folder.string() + ".gone"); }},
    {"ReadOnlyFolder", true,
     [](const std::filesystem::path& folder) {
         std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
     }},
    {"ReadOnlyFile", false,
     [](const std::filesystem::path& folder) {
         std::filesystem::permissions(folder / "velkar.ini", std::filesystem::perms::owner_read);
     }},
};

} // namespace

TEST_P(UnwritableDescriptionFile, OffersToGoOnWithoutSavingAndGeneratesFromTheGrid) {
    if (GetParam().needsNonRoot && geteuid() == 0)
        GTEST_SKIP() << "root may write all the same";
    const std::filesystem::path folder = dir.path() / "descriptions";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(dir.path() / "velkar.ini", folder / "velkar.ini");
    GoToTables(folder / "velkar.ini");
    form->cbxTableName->setEditText("TABLE2");
    Next();
    ASSERT_EQ(Page(), 4);
    Child<QTableWidget>("StringGrid1")->item(0, 2)->setText("Customer number");
    GetParam().makeUnwritable(folder);

    // The message names the file and then the system's cause.
    const std::string message = "Unable to write to " + (folder / "velkar.ini").string() + ": ";
    const std::string offer = "\nGo on without saving the field list ?\n"
                              "The form is then generated from the grid as it stands.";
    prompter.confirmAnswers = {false};
    Next();
    EXPECT_EQ(Page(), 4);
    ASSERT_EQ(prompter.questions.size(), 1u);
    const std::string& question = prompter.questions[0];
    EXPECT_EQ(question.rfind(message, 0), 0u) << question;
    EXPECT_TRUE(question.size() > message.size() + offer.size() &&
                question.compare(question.size() - offer.size(), offer.size(), offer) == 0)
        << question;

    prompter.confirmAnswers = {true};
    Next();
    ASSERT_EQ(Page(), 5);
    EXPECT_EQ(form->edtFormName->text(), "frmTABLE2");
    Next();
    Click(form->btnCreateForm);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"OK!"});
    std::string formText = velkar::test::ReadBytes(dir.path() / "uTABLE2.TXT");
    EXPECT_NE(formText.find("Customer number"), std::string::npos) << formText;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableDescriptionFile, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageFlow, EnterPressesNextWhereNextIsEnabled) {
    Activate();
    form->rbtnUseQuery->setFocus();
    QTest::keyClick(form->rbtnUseQuery, Qt::Key_Return);
    ASSERT_EQ(Page(), 1);

    form->edtINIfile->setFocus();
    form->edtINIfile->clear();
    QTest::keyClick(form->edtINIfile, Qt::Key_Return);
    EXPECT_EQ(Page(), 1) << "Next is disabled";
    form->edtINIfile->setText(QString::fromStdString((dir.path() / "velkar.ini").string()));
    QTest::keyClick(form->edtINIfile, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(Page(), 2);

    QTest::keyClick(form->cbxINITableNames, Qt::Key_Return);
    ASSERT_EQ(Page(), 3);
    form->cbxTableName->setFocus();
    form->cbxTableName->setEditText("TABLE2");
    QTest::keyClick(form->cbxTableName, Qt::Key_Return);
    ASSERT_EQ(Page(), 4);

    // Enter that ends a cell's edit stays on the page; the next one goes on.
    Child<QTableWidget>("StringGrid1")->setFocus();
    Child<QTableWidget>("StringGrid1")->setCurrentCell(0, 2);
    TypeAtFocus("Id");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents(); // the cell editor commits from the event loop
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(Child<QTableWidget>("StringGrid1")->item(0, 2)->text(), "Id");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Page(), 5);
    QTest::keyClick(form->rbtnVert, Qt::Key_Return);
    ASSERT_EQ(Page(), 6);

    // On the last page Enter generates the form.
    form->edtFormName->setFocus();
    QTest::keyClick(form->edtFormName, Qt::Key_Return);
    EXPECT_EQ(Page(), 6);
    EXPECT_TRUE(form->FormGenerated);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "uTABLE2.DFM"));
}
