// The option handlers: dependants follow the checked states, the layout
// picture follows the layout, the description file edit re-reads the list.
#include <QFileDialog>

#include "WizardFixture.h"

namespace {

std::vector<bool> EnabledStates(std::initializer_list<QWidget*> widgets) {
    std::vector<bool> states;
    for (QWidget* w : widgets)
        states.push_back(w->isEnabled());
    return states;
}

} // namespace

TEST_F(WizardTest, FormKindEnablesTheDetailControlsOnTwoPagesAndKeepsTheName) {
    auto detail = [&] {
        return EnabledStates(
            {form->cbxDetailName, form->edtDetailName, form->lblDetailName, form->lblDetailName2});
    };
    Click(form->rbtnMasterForm);
    EXPECT_EQ(detail(), std::vector<bool>(4, true));
    form->cbxDetailName->setEditText("ITEMS.DB");
    Click(form->rbtnSimpleForm);
    EXPECT_EQ(detail(), std::vector<bool>(4, false));
    EXPECT_EQ(form->cbxDetailName->currentText(), "ITEMS.DB");
    Click(form->rbtnEditForm);
    EXPECT_EQ(detail(), std::vector<bool>(4, false));
    Click(form->rbtnMasterForm);
    EXPECT_EQ(detail(), std::vector<bool>(4, true));
    EXPECT_EQ(form->cbxDetailName->currentText(), "ITEMS.DB");
}

TEST_F(WizardTest, LookupCheckBoxEnablesTheLookupControls) {
    auto lookup = [&] {
        return EnabledStates(
            {form->cbxLookupName, form->edtLookupName, form->lblLookupName, form->lblLookupName2});
    };
    Click(form->cbxLookupFields);
    EXPECT_EQ(lookup(), std::vector<bool>(4, true));
    Click(form->cbxLookupFields);
    EXPECT_EQ(lookup(), std::vector<bool>(4, false));
}

TEST_F(WizardTest, ExactlyOneLayoutPictureIsVisible) {
    struct Case {
        QRadioButton* radio;
        QLabel* picture;
    } cases[] = {{form->rbtnInGrid, form->ImgGrigLabels},
                 {form->rbtnVert, form->ImgLeftLabels},
                 {form->rbtnSideBySide, form->ImgTopLabels}};
    for (const Case& c : cases) {
        Click(c.radio);
        for (QLabel* picture : {form->ImgTopLabels, form->ImgLeftLabels, form->ImgGrigLabels})
            EXPECT_EQ(!picture->isHidden(), picture == c.picture) << picture->objectName().toStdString();
    }
}

TEST_F(WizardTest, DataModuleEnablesTheModuleName) {
    Click(form->rbtnDataModule);
    EXPECT_TRUE(form->edtModuleName->isEnabled());
    EXPECT_TRUE(form->lblModuleName->isEnabled());
    Click(form->rbtnFormOnly);
    EXPECT_FALSE(form->edtModuleName->isEnabled());
    EXPECT_FALSE(form->lblModuleName->isEnabled());
    EXPECT_EQ(form->edtModuleName->text(), "Module1");
}

TEST_F(WizardTest, DatasetKindChangesNoOtherControl) {
    auto snapshot = [&] {
        QStringList states;
        for (QWidget* w : form->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith("rbtnUse"))
                states << QString("%1 %2 %3").arg(w->objectName()).arg(w->isEnabled()).arg(w->isHidden());
        return states;
    };
    QStringList before = snapshot();
    for (QRadioButton* r :
         {form->rbtnUseQuery, form->rbtnUseFIBplus, form->rbtnUseIBXQuery, form->rbtnUseIBXdataset}) {
        Click(r);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(WizardTest, TheDescriptionFileEditRereadsTheListAtEveryCharacter) {
    velkar::test::WriteBytes(dir.path() / "a", "[Tables]\r\nName1=ONE\r\n");
    velkar::test::WriteBytes(dir.path() / "ab", "[Tables]\r\nName1=TWO\r\nName2=THREE\r\n");
    Next();
    form->edtINIfile->setFocus();
    form->edtINIfile->clear();
    EXPECT_FALSE(form->btnNext->isEnabled());
    QString base = QString::fromStdString((dir.path() / "").string());
    form->edtINIfile->setText(base);
    EXPECT_TRUE(form->btnNext->isEnabled());
    EXPECT_EQ(form->cbxINITableNames->count(), 1);
    form->edtINIfile->end(false);
    Type(form->edtINIfile, "a");
    EXPECT_EQ(form->DescriptionFilePath, dir.path() / "a");
    ASSERT_EQ(form->cbxINITableNames->count(), 2);
    EXPECT_EQ(form->cbxINITableNames->item(0)->text(), "ONE");
    Type(form->edtINIfile, "b");
    ASSERT_EQ(form->cbxINITableNames->count(), 3);
    EXPECT_EQ(form->cbxINITableNames->item(1)->text(), "THREE");
    Type(form->edtINIfile, "c");
    EXPECT_EQ(form->cbxINITableNames->count(), 1);
}

TEST_F(WizardTest, DoubleClickAndCreateRereadTheListWithoutTouchingNext) {
    velkar::test::WriteBytes(dir.path() / "other.ini", "[Tables]\r\nName1=ONE\r\n");
    Next();
    form->edtINIfile->setText("");
    ASSERT_FALSE(form->btnNext->isEnabled());
    // Change the text with the change handler out of the way, as if it had not run.
    {
        QSignalBlocker block(form->edtINIfile);
        form->edtINIfile->setText(QString::fromStdString((dir.path() / "other.ini").string()));
    }
    QTest::mouseDClick(form->edtINIfile, Qt::LeftButton);
    EXPECT_EQ(form->DescriptionFilePath, dir.path() / "other.ini");
    EXPECT_EQ(form->cbxINITableNames->count(), 2);
    EXPECT_FALSE(form->btnNext->isEnabled());

    velkar::test::WriteBytes(dir.path() / "other.ini", "[Tables]\r\nName1=ONE\r\nName2=TWO\r\n");
    Click(form->btnCreateINIfile);
    EXPECT_EQ(form->cbxINITableNames->count(), 3);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "velkar.ini"));
}

TEST_F(WizardTest, TheBrowseDialogOffersIniFilesAndAllFiles) {
    QFileDialog dialog;
    form->edtINIfile->ConfigureDialog(dialog);
    EXPECT_EQ(dialog.nameFilters(),
              (QStringList{QString::fromUtf8("INI файлы (*.ini)"), QString::fromUtf8("Все файлы (*)")}));
    EXPECT_EQ(dialog.defaultSuffix(), "ini");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
}
