// The wizard by keyboard: where each page starts, Enter and Escape, the
// accelerators of every page, and what the field grid keeps between visits.
#include <map>
#include <set>

#include "FormPreviewWindow.h"
#include "IniFile.h"
#include "WizardFixture.h"

namespace {

// The accelerator of a caption: the character after a single "&".
QChar Accelerator(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

class Keyboard : public WizardWithDescriptions {
protected:
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents(); // the cell editor commits from the event loop
    }
    void ToFields(const char* table) {
        GoToTables(dir.path() / "velkar.ini");
        form->cbxTableName->setEditText(table);
        Next();
        ASSERT_EQ(Page(), 4);
    }
    void FocusCell(int column, int row) {
        Child<QTableWidget>("StringGrid1")->setFocus();
        Child<QTableWidget>("StringGrid1")->setCurrentCell(row, column);
        QApplication::processEvents();
    }
    std::string Ini() const { return velkar::test::ReadBytes(dir.path() / "velkar.ini"); }
};

} // namespace

TEST_F(Keyboard, EnterWalksThePagesFromTheirFirstControlAndGeneratesOnTheLast) {
    Activate();
    const char* starts[] = {"rbtnUseTable", "edtINIfile",     "cbxAliasTables", "cbxTableName",
                            "StringGrid1",  "rbtnSideBySide", "edtFormName"};
    EXPECT_EQ(QApplication::focusWidget()->objectName(), starts[0]);
    for (int page = 1; page < 7; ++page) {
        if (page == 4)
            TypeAtFocus("TABLE2");
        Press(Qt::Key_Return);
        ASSERT_EQ(Page(), page);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), starts[page]);
    }
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front(); // no "Add New Field" question
    Press(Qt::Key_Return);
    EXPECT_TRUE(form->FormGenerated);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "uTABLE2.DFM"));
}

// Every control a page shows can be reached by its own Alt+letter; Next,
// Back and Close keep theirs on every page.
TEST_F(Keyboard, EveryPageHasDistinctAccelerators) {
    Activate();
    form->rbtnMasterForm->setChecked(true); // shows the Link fields box
    for (int page = 0; page < 7; ++page) {
        form->Notebook1->setCurrentIndex(page);
        if (page == 6) // the report of a generation, with its Open Folder button
            form->findChild<QWidget*>("WrittenFiles")->show();
        std::map<QChar, QString> seen;
        std::set<QWidget*> named;
        QList<QWidget*> controls = form->Notebook1->currentWidget()->findChildren<QWidget*>();
        controls += form->Panel1->findChildren<QWidget*>();
        for (QWidget* w : controls) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
                text = label->text();
                named.insert(label->buddy());
            } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QRadioButton*>(w) ||
                       qobject_cast<QCheckBox*>(w)) {
                text = static_cast<QAbstractButton*>(w)->text();
            } else {
                continue;
            }
            if (!w->isVisible())
                continue;
            QChar key = Accelerator(text);
            if (key.isNull()) {
                ADD_FAILURE() << "page " << page << ": " << w->objectName().toStdString() << " has none";
                continue;
            }
            auto [it, fresh] = seen.emplace(key, w->objectName());
            EXPECT_TRUE(fresh) << "page " << page << ": Alt+" << QString(key).toStdString() << " is "
                               << it->second.toStdString() << " and " << w->objectName().toStdString();
        }
        // The boxes of the Tables and Finish pages are reached through their labels.
        if (page != 3 && page != 6)
            continue;
        for (QWidget* w : form->Notebook1->currentWidget()->findChildren<QWidget*>()) {
            bool box = (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())) ||
                       qobject_cast<QComboBox*>(w);
            if (box && w->isVisible()) {
                EXPECT_TRUE(named.contains(w)) << w->objectName().toStdString();
            }
        }
    }
}

TEST_F(Keyboard, AltNGoesNextFromTheDescriptionPage) {
    Activate();
    Next();
    Next();
    ASSERT_EQ(Page(), 2);
    Press(Qt::Key_N, Qt::AltModifier);
    // A button's accelerator clicks it a moment later, as the button is drawn pressed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Page() == 3; }, 2000)) << Page();
}

TEST_F(Keyboard, EscapeClosesThePreviewThenTheWizardAfterItsQuestion) {
    Activate();
    form->btnPreviewClick();
    ASSERT_TRUE(form->frmPreview->isVisible());
    QTest::keyClick(form->frmPreview, Qt::Key_Escape);
    EXPECT_FALSE(form->frmPreview->isVisible());
    EXPECT_TRUE(form->isVisible());

    prompter.confirmAnswers = {false};
    QTest::keyClick(form->rbtnUseTable, Qt::Key_Escape);
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Are you sure that you want to exit now?"});
    EXPECT_TRUE(form->isVisible());
    prompter.confirmAnswers = {true};
    QTest::keyClick(form->rbtnUseTable, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Keyboard, EscapeInAnInPlaceListDropsWhatWasTypedNotTheWizard) {
    Activate();
    ToFields("TABLE2");
    FocusCell(velkar::colEdit, 0);
    TypeAtFocus("TDBMe");
    ASSERT_EQ(QApplication::focusWidget(), Child<QComboBox>("cbxEditName"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(CellText(velkar::colEdit, 0), "TDBEdit");
    EXPECT_EQ(QApplication::focusWidget(), Child<QTableWidget>("StringGrid1"));
    EXPECT_EQ(Child<QComboBox>("cbxEditName")->currentText(), "TDBEdit") << "the list shows the cell again";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(prompter.shown.empty());
}

// The Check column is kept in no file: the grid keeps it while the
// description stays as loaded, and carries it into a description changed meanwhile.
TEST_F(Keyboard, FieldsLeftOffStayLeftOffAfterGoingBackToTheTables) {
    Activate();
    ToFields("CUSTOMER.DB");
    FocusCell(velkar::colCheck, 1);
    Press(Qt::Key_Space);
    ASSERT_EQ(CellText(velkar::colCheck, 1), "");

    Back();
    Next();
    EXPECT_EQ(CellText(velkar::colCheck, 1), "");
    Next(); // saves the field list
    Back();
    Back();
    Next();
    EXPECT_EQ(CellText(velkar::colCheck, 1), "");

    // Another program changes a label meanwhile: the grid shows it, with COMPANY still left off.
    {
        velkar::IniFile ini(dir.path() / "velkar.ini");
        ini.WriteString("CUSTOMER.DB", "Label0", "Number");
    }
    Back();
    Next();
    EXPECT_EQ(CellText(velkar::colLabel, 0), "Number");
    EXPECT_EQ(CellText(velkar::colCheck, 1), "");
    EXPECT_EQ(CellText(velkar::colCheck, 0), "+");

    // Another table starts with every field on the form.
    Back();
    form->cbxTableName->setEditText("TABLE2");
    Next();
    EXPECT_EQ(CellText(velkar::colCheck, 1), "+");
}

TEST_F(Keyboard, ASizeThatIsNoWholeNumberIsRefusedWhenTheCellIsLeft) {
    Activate();
    ToFields("TABLE2");
    FocusCell(velkar::colSize, 1);
    TypeAtFocus(QString::fromUtf8("Код товара"));
    Press(Qt::Key_Return);
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"Size 'Код товара' is not a whole number from 0 to 65535"});
    EXPECT_EQ(CellText(velkar::colSize, 1), "10");
    TypeAtFocus("25");
    Press(Qt::Key_Return);
    EXPECT_EQ(CellText(velkar::colSize, 1), "25");
}

// A field renamed in the grid takes its index lines along; a deleted one
// takes its own indexes after a question.
TEST_F(Keyboard, IndexesFollowRenamedAndDeletedFields) {
    Activate();
    ToFields("CUSTOMER.DB");
    FocusCell(velkar::colName, 0);
    TypeAtFocus("NUMBER");
    Press(Qt::Key_Return);
    ASSERT_EQ(CellText(velkar::colName, 0), "NUMBER");
    Child<QTableWidget>("StringGrid1")->setCurrentCell(1, velkar::colName);
    prompter.confirmAnswers = {true, true};
    Click(form->btnDelField);
    Next();
    ASSERT_EQ(Page(), 5);
    EXPECT_EQ(prompter.questions.back(),
              "Delete the indexes of the deleted fields too ?\nByCompany (COMPANY)");
    velkar::IniFile ini(dir.path() / "velkar.ini");
    EXPECT_EQ(ini.ReadString("CUSTOMER.DB", "Index0"), "\"\", \"NUMBER\", ixPrimary, ixUnique");
    EXPECT_EQ(ini.ReadString("CUSTOMER.DB", "Index1"), "\"ByDate\", \"ADDED\"");
    EXPECT_EQ(ini.ReadString("CUSTOMER.DB", "Index2"), "");

    // Saved again, the names are the file's own: nothing more is renamed or asked.
    Back();
    std::size_t asked = prompter.questions.size();
    Next();
    EXPECT_EQ(prompter.questions.size(), asked);
    EXPECT_EQ(velkar::IniFile(dir.path() / "velkar.ini").ReadString("CUSTOMER.DB", "Index0"),
              "\"\", \"NUMBER\", ixPrimary, ixUnique");
}
