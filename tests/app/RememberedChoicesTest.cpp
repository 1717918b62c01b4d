// The choices the wizard keeps between runs: written when it closes, read
// when it starts, and only as far as what they name still exists.
#include "WizardFixture.h"

namespace {

namespace fs = std::filesystem;

class RememberedChoices : public WizardWithDescriptions {
protected:
    // Closes the window as the user does and starts the program again.
    void Restart() {
        form->FormGenerated = true; // closes without the question
        ASSERT_TRUE(form->close());
        form = std::make_unique<TForm1>(&prompter, dir.path());
    }
    QString Text(const fs::path& path) const { return QString::fromStdString(path.string()); }
};

} // namespace

TEST_F(RememberedChoices, TheChoicesOfOneRunAreThereInTheNext) {
    fs::create_directory(dir.path() / "tables");
    fs::create_directory(dir.path() / "forms");
    fs::copy_file(dir.path() / "velkar.ini", dir.path() / "other.ini");
    form->edtINIfile->setText(Text(dir.path() / "other.ini"));
    form->rbtnUseFIBplus->setChecked(true);
    form->rbtnLazarus->setChecked(true);
    form->diredtDatabaseName->setText(Text(dir.path() / "tables"));
    form->cbxTableName->setEditText("CUSTOMER.DB");
    form->rbtnMasterForm->setChecked(true);
    form->cbxDetailName->setEditText("TABLE2");
    form->edtLinkFields->setText("ID=CUSTNO");
    form->cbxLookupFields->setChecked(true);
    form->cbxLookupName->setEditText("TABLE2");
    form->rbtnInGrid->setChecked(true);
    form->rbtnDataModule->setChecked(true);
    form->edtModuleName->setText("Shop");
    form->edtOutputFolder->setText(Text(dir.path() / "forms"));
    Restart();

    EXPECT_TRUE(fs::exists(dir.path() / "config" / "velkar" / "wizard.ini"));
    EXPECT_EQ(form->edtINIfile->text(), Text(dir.path() / "other.ini"));
    EXPECT_TRUE(form->rbtnUseFIBplus->isChecked());
    EXPECT_TRUE(form->rbtnLazarus->isChecked());
    EXPECT_TRUE(form->rbtnDirectory->isChecked());
    EXPECT_EQ(form->diredtDatabaseName->text(), Text(dir.path() / "tables"));
    EXPECT_EQ(form->cbxTableName->currentText(), "CUSTOMER.DB");
    EXPECT_TRUE(form->rbtnMasterForm->isChecked());
    EXPECT_TRUE(form->cbxDetailName->isEnabled());
    EXPECT_EQ(form->cbxDetailName->currentText(), "TABLE2");
    EXPECT_EQ(form->edtLinkFields->text(), "ID=CUSTNO");
    EXPECT_TRUE(form->cbxLookupFields->isChecked());
    EXPECT_EQ(form->cbxLookupName->currentText(), "TABLE2");
    EXPECT_TRUE(form->rbtnInGrid->isChecked());
    EXPECT_FALSE(form->ImgGrigLabels->isHidden());
    EXPECT_TRUE(form->rbtnDataModule->isChecked());
    EXPECT_EQ(form->edtModuleName->text(), "Shop");
    EXPECT_EQ(form->edtOutputFolder->text(), Text(dir.path() / "forms"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(RememberedChoices, WhatIsGoneStartsFromItsStartValueWithoutAWord) {
    fs::create_directory(dir.path() / "tables");
    fs::create_directory(dir.path() / "forms");
    form->diredtDatabaseName->setText(Text(dir.path() / "tables"));
    form->cbxTableName->setEditText("CUSTOMER.DB");
    form->edtOutputFolder->setText(Text(dir.path() / "forms"));
    form->rbtnVert->setChecked(true);
    Restart();
    ASSERT_EQ(form->cbxTableName->currentText(), "CUSTOMER.DB");

    fs::remove(dir.path() / "tables");
    fs::remove(dir.path() / "forms");
    velkar::test::WriteBytes(dir.path() / "velkar.ini", "[Tables]\r\nName1=TABLE2\r\n\r\n[TABLE2]\r\n"
                                                        "Field0=\"ID\",ftInteger,0,false\r\n");
    Restart();
    EXPECT_EQ(form->cbxTableName->currentText(), "TABLE2") << "the first table described";
    EXPECT_EQ(form->diredtDatabaseName->text(), Text(dir.path() / ""));
    EXPECT_EQ(form->edtOutputFolder->text(), Text(dir.path()));
    EXPECT_TRUE(form->rbtnVert->isChecked()) << "a choice that needs nothing stays";
    EXPECT_TRUE(prompter.shown.empty());
}
