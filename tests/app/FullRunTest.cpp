// A whole run of the wizard from the Options page to "Generate Form", and
// the Generate Form button's own checks.
#include "WizardFixture.h"

namespace {

class FullRun : public WizardWithDescriptions {
protected:
    void WalkToFinish(const char* table) {
        Click(form->rbtnUseQuery);
        Next(); // Options
        Next(); // INIfile
        Next(); // Description
        form->cbxTableName->setCurrentIndex(form->cbxTableName->findText(table));
        Next(); // Tables
        ASSERT_EQ(Page(), 4);
    }
    std::filesystem::path Out(const char* name) const { return dir.path() / name; }
};

} // namespace

TEST_F(FullRun, FromOptionsToFinishWritesTheThreeFiles) {
    WalkToFinish("CUSTOMER.DB");
    // Leave the date field off the form and make the company a combo box.
    Child<QTableWidget>("StringGrid1")->setCurrentCell(2, 4);
    DoubleClickCurrentCell();
    Child<QTableWidget>("StringGrid1")->setCurrentCell(1, 3);
    DoubleClickCurrentCell();
    Next(); // Fields: saved, names proposed
    Click(form->rbtnVert);
    Next(); // Labels
    ASSERT_EQ(Page(), 6);
    EXPECT_EQ(form->edtFormName->text(), "frmCUSTOMER");
    Click(form->btnCreateForm);

    EXPECT_EQ(prompter.messages, std::vector<std::string>{"OK!"});
    EXPECT_TRUE(form->FormGenerated);
    for (const char* file : {"uCUSTOMER.PAS", "uCUSTOMER.TXT", "uCUSTOMER.DFM"})
        EXPECT_TRUE(std::filesystem::exists(Out(file))) << file;
    std::string unit = velkar::test::ReadBytes(Out("uCUSTOMER.PAS"));
    EXPECT_NE(unit.find("qryCUSTOMER"), std::string::npos);
    EXPECT_NE(unit.find("cbxCOMPANY"), std::string::npos);
    EXPECT_EQ(unit.find("ADDED"), std::string::npos);
    // The saved description kept the required flag the grid does not show.
    std::string ini = velkar::test::ReadBytes(dir.path() / "velkar.ini");
    EXPECT_NE(ini.find("Field0=\"CUSTNO\",ftFloat,0,true"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Edit1=TDBComboBox"), std::string::npos) << ini;

    // Closing now asks nothing.
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(prompter.questions.empty());
}

TEST_F(FullRun, DecliningToOverwriteEndsWithAnyErrorsAndStillCountsAsGenerated) {
    WalkToFinish("TABLE2");
    Next();
    Next();
    velkar::test::WriteBytes(Out("uTABLE2.PAS"), "old");
    Click(form->btnCreateForm);
    ASSERT_EQ(prompter.questions.size(), 1u);
    EXPECT_EQ(prompter.questions[0], "Overwrite file <" + Out("uTABLE2.PAS").string() + ">?");
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Any Errors!"});
    EXPECT_EQ(velkar::test::ReadBytes(Out("uTABLE2.PAS")), "old");
    EXPECT_TRUE(form->FormGenerated);
}

TEST_F(FullRun, AnEmptyTableNameOnFinishGeneratesNothing) {
    WalkToFinish("TABLE2");
    Next();
    Next();
    form->edtTableName->clear();
    Click(form->btnCreateForm);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Table Name is empty"});
    EXPECT_FALSE(form->FormGenerated);
}

// A Size put into the grid past its cell check is refused as the page is left.
TEST_F(FullRun, ABadSizeIsShownInTheErrorBoxAndNothingIsWritten) {
    WalkToFinish("TABLE2");
    std::string before = velkar::test::ReadBytes(dir.path() / "velkar.ini");
    Child<QTableWidget>("StringGrid1")->item(1, 6)->setText("ten");
    Next();
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"Field 2 (NAME): Size 'ten' is not a whole number from 0 "
                                       "to 65535. Nothing was saved."});
    EXPECT_EQ(velkar::test::ReadBytes(dir.path() / "velkar.ini"), before);
    EXPECT_FALSE(std::filesystem::exists(Out("uTABLE2.PAS")));
}

TEST_F(FullRun, AFormNameThatIsNoIdentifierIsShownInTheErrorBoxAndNothingIsWritten) {
    WalkToFinish("TABLE2");
    Next();
    Next();
    form->edtFormName->setText("Orders form");
    Click(form->btnCreateForm);
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"Form Name: 'Orders form' is not an identifier (a letter "
                                       "or _, then letters, digits and _)"});
    EXPECT_FALSE(form->FormGenerated);
    EXPECT_FALSE(std::filesystem::exists(Out("uTABLE2.PAS")));
}
