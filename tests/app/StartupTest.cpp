// The window as it opens: every control with its name, caption, hint and
// start state; the start-up sequence; the exit question.
#include <QFontDatabase>
#include <QFontInfo>

#include "Pictures.h"
#include "WizardFixture.h"

namespace {

// Compares a freshly opened wizard with a fixed picture of its controls, pages, fonts, messages
// and exit behaviour. A table of ControlCase rows drives one test, which finds the widgets by
// object name and reads their captions through TextOf(). The other window tests look at form
// directly and at what prompter recorded. Since the window has already run its start-up when a
// test body begins, fixtures that need a special folder or description file supply it through
// overridden hooks. Two tests at the end of the window checks contrast a start-up that stops at a
// failing step with one that reports a problem and continues.
struct ControlCase {
    const char* name;
    const char* text; // caption, title or edit text; nullptr: not checked
    const char* hint;
    bool enabled;
    bool checked;
    bool hidden;
};
VELKAR_PRINT_CASE_AS_NAME(ControlCase)

QString TextOf(QWidget* w) {
    // Push buttons, radio buttons and check boxes all derive from QAbstractButton, so one cast
    // serves them. A widget of none of the five kinds yields an empty string.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

// The rows describe a start without a description file, hence the empty table names. Ampersands
// are part of the expected text, as text() returns the shortcut marks too. For widgets that are
// not buttons the checked column is not compared and simply stays false.
const ControlCase kControls[] = {
    // name, text, hint, enabled, checked, hidden
    {"btnPrev", "< &Back", "", false, false, false},
    {"btnNext", "&Next >", "", true, false, false},
    {"btnClose", "&Close", "", true, false, false},
    {"Label7", "What type of form do you want to create?", "", true, false, false},
    {"gbxDatasetOptions", "Dataset Options", "", true, false, false},
    {"rbtnUseTable", "Create a form using &Table objects", "", true, true, false},
    {"rbtnUseQuery", "Create a form using &Query objects", "", true, false, false},
    {"rbtnUseFIBplus", "Create a form using &FIB+ Dataset", "", true, false, false},
    {"rbtnUseIBXQuery", "Create a form using &IBX Query", "", true, false, false},
    {"rbtnUseIBXdataset", "Create a form using IBX &Dataset", "", true, false, false},
    {"Label10", "Choose an INI file with table descriptions", "", true, false, false},
    {"btnCreateINIfile", "C&reate ", "Create new INI file", true, false, false},
    {"Label12", "Create or Add table descriptions to INI file", "", true, false, false},
    {"Label4", "&Table Names", "", true, false, false},
    {"Label5", "Table de&scriptions in INI file", "", true, false, false},
    {"btnAdd", "&Add >>", "Create description from existing Table", true, false, false},
    {"btnAddAll", "Add A&ll >", "Create description from existing Table", true, false, false},
    {"btnAddNames", "Na&mes  >", "Add Only Table Names to INI", true, false, false},
    {"btnNew", "Ne&w >>", "Create New description", true, false, false},
    {"btnCreateTable", "Cr&eate <<",
     "Create Table according description from INI in the chosen Alias or Directory", true, false, false},
    {"btnReport", "&Report", "Create Table according description from INI in current Directory", false, false,
     false},
    {"RadioGroup1", "Database Name", "", true, false, false},
    {"rbtnAlias", "Al&ias", "", true, false, false},
    {"rbtnDirectory", "&Directory", "", true, true, false},
    {"cbxDatabaseAliases", "", "Select Database Alias", false, false, false},
    {"Label8", "Choose tables to use with the form", "", true, false, false},
    {"Label11", "&Table Name", "", true, false, false},
    {"cbxTableName", "", "", true, false, false},
    {"lblDetailName", "&Detail Table", "", false, false, false},
    {"cbxDetailName", "", "", false, false, false},
    {"lblLookupName", "&Lookup Table", "", false, false, false},
    {"cbxLookupName", "", "", false, false, false},
    {"cbxLookupFields", "&Use Lookup Fields", "", true, false, false},
    {"gbxFormOptions", "Form Options", "", true, false, false},
    {"rbtnSimpleForm", "Create a &simple form", "", true, true, false},
    {"rbtnMasterForm", "Create a &master/detail form", "", true, false, false},
    {"rbtnEditForm", "Create a form for &record editing", "", true, false, false},
    {"Panel2", nullptr, "", true, false, false},
    {"Label9", "Select Components for Table Fields Viewing/Editing", "", true, false, false},
    {"btnAddField", "&Add Field", "Add New Field to INI file", true, false, false},
    {"btnDelField", "&Delete Field", "Delete Field from INI file", true, false, false},
    {"imgChecked", nullptr, "", true, false, true},
    {"cbxEditName", nullptr, "", true, false, true},
    {"cbxFieldType", nullptr, "", true, false, true},
    {"Label13", "How do you want the fields arranged on the form", "", true, false, false},
    {"ImgTopLabels", nullptr, "", true, false, false},
    {"ImgLeftLabels", nullptr, "", true, false, true},
    {"ImgGrigLabels", nullptr, "", true, false, true},
    {"gbxLabelPosition", "Field Position", "", true, false, false},
    {"rbtnSideBySide", "&Horizontally", "", true, true, false},
    {"Label2", "Place each field side by side with labels from the top", "", true, false, false},
    {"rbtnVert", "&Vertically", "", true, false, false},
    {"Label3", "Place each field below the previous one with labels from the left", "", true, false, false},
    {"rbtnInGrid", "In a &grid", "", true, false, false},
    {"Label17", "Place each field within its column in a grid", "", true, false, false},
    {"Label14", "&Form Name", "", true, false, false},
    {"edtFormName", "", "", true, false, false},
    {"Label15", "&Table Name", "", true, false, false},
    {"edtTableName", "", "", true, false, false},
    {"Label16", "Data&source Name", "", true, false, false},
    {"edtDatasourceName", "", "", true, false, false},
    {"lblDetailName2", "&Detail Table Name", "", false, false, false},
    {"edtDetailName", "", "", false, false, false},
    {"lblLookupName2", "&Lookup Table Name", "", false, false, false},
    {"edtLookupName", "", "", false, false, false},
    {"Label18", "&Alias", "", true, false, false},
    {"edtAliasName", "", "", true, false, false},
    {"lblModuleName", "Mod&ule Name", "", false, false, false},
    {"edtModuleName", "Module1", "", false, false, false},
    {"gbxGeneration", "Form Generation", "", true, false, false},
    {"rbtnFormOnly", "Form &Only", "", true, true, false},
    {"rbtnDataModule", "Form and Data&Module", "", true, false, false},
    {"chkMainForm", "Generate a ma&in form", "", false, false, false},
    {"btnCreateForm", "&Generate Form", "Generate Form from String Grid", true, false, false},
};

} // namespace

TEST_F(WizardTest, EveryControlHasItsNameCaptionHintAndStartState) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        auto* w = form->findChild<QWidget*>(c.name);
        // Stops the test at a missing control, because the lines below use the pointer; the trace
        // above names the row.
        ASSERT_NE(w, nullptr);
        // A nullptr skips the comparison, while an empty string is still compared and demands an
        // empty caption.
        if (c.text) {
            EXPECT_EQ(TextOf(w), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.hint));
        EXPECT_EQ(w->isEnabled(), c.enabled);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(b->isChecked(), c.checked);
        }
        // isHidden() tells whether the control itself was hidden. isVisible() would not do: it is
        // false for every control of a window not yet shown, and for those on pages other than the
        // current one.
        EXPECT_EQ(w->isHidden(), c.hidden);
    }
}

TEST_F(WizardTest, WindowHasItsCaptionSevenPagesWithoutTabsAndTheButtonBarOrder) {
    // Showing the window applies pending layout work, so the size and button positions are read
    // afterwards.
    form->show();
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Enhanced Velkar");
    // The loop below asks for pages 0 to 6, and widget() returns null past the last page, so a
    // wrong count must end the test here.
    ASSERT_EQ(form->Notebook1->count(), 7);
    const char* pages[] = {"Options", "INIfile", "Description", "Tables", "Fields", "Labels", "Finish"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(form->Notebook1->widget(i)->objectName(), pages[i]);
    EXPECT_EQ(form->size(), QSize(506, 333));
    // Keyboard order and screen order differ on purpose: focus goes Next, Back, Close, while from
    // left to right the buttons stand Back, Next, Close.
    EXPECT_EQ(form->btnNext->nextInFocusChain(), form->btnPrev);
    EXPECT_EQ(form->btnPrev->nextInFocusChain(), form->btnClose);
    EXPECT_LT(form->btnPrev->x(), form->btnNext->x());
    EXPECT_LT(form->btnNext->x(), form->btnClose->x());
}

TEST_F(WizardTest, StartUpFillsTheControlsInOrder) {
    EXPECT_TRUE(form->lblVersion->text().endsWith(" 04.07.02"));
    auto ini = dir.path() / "velkar.ini";
    EXPECT_EQ(form->DescriptionFilePath, ini);
    EXPECT_EQ(form->edtINIfile->text().toStdString(), ini.string());
    // The expected folder ends in a separator, which joining an empty path adds.
    EXPECT_EQ(form->diredtDatabaseName->text().toStdString(), (dir.path() / "").string());
    EXPECT_FALSE(form->FormGenerated);
    EXPECT_EQ(Page(), 0);
    // Without a description file the list holds its empty entry alone.
    ASSERT_EQ(form->cbxINITableNames->count(), 1);
    EXPECT_EQ(form->cbxINITableNames->item(0)->text(), "");
    // The first title is not plain ASCII, so the expected texts are decoded as UTF-8 before they
    // are compared.
    const char* titles[] = {"№", "Name", "Label", "Edit", "Check", "Type", "Size", "Look"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(Child<QTableWidget>("StringGrid1")->horizontalHeaderItem(c)->text(),
                  QString::fromUtf8(titles[c]));
    // One empty field row; column 7 is stored but never shown.
    EXPECT_EQ(Child<QTableWidget>("StringGrid1")->rowCount(), 1);
    EXPECT_TRUE(Child<QTableWidget>("StringGrid1")->isColumnHidden(7));
}

TEST_F(WizardWithDescriptions, StartUpReadsTheDescriptionList) {
    // Two described tables and the empty entry make three; the empty entry comes last.
    ASSERT_EQ(form->cbxINITableNames->count(), 3);
    EXPECT_EQ(form->cbxINITableNames->item(0)->text(), "CUSTOMER.DB");
    EXPECT_EQ(form->cbxINITableNames->item(1)->text(), "TABLE2");
    EXPECT_EQ(form->cbxINITableNames->item(2)->text(), "");
}

TEST_F(WizardTest, TextIsShownInASansFontWithCyrillic) {
    // The list type is spelled out because the pointers have different classes, and a bare braced
    // list could not settle on one.
    for (QWidget* w : std::initializer_list<QWidget*>{form.get(), form->Label7,
                                                      Child<QTableWidget>("StringGrid1"), form->lblVersion}) {
        // QFontInfo names the family really in use after font matching; the requested name alone
        // would not show whether its glyphs include Cyrillic.
        QString family = QFontInfo(w->font()).family();
        SCOPED_TRACE(family.toStdString());
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic));
    }
    // pixelSize() returns -1 for a font set in points, so these checks also require sizes given in
    // pixels, which do not change with the screen's resolution.
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->Label7->font().pixelSize(), 15);
}

TEST_F(WizardTest, ClosingBeforeGenerationAsksAndNoKeepsEverything) {
    form->show();
    // Moves off page 0, so that the later check for page 1 can tell a kept window from one that
    // was reset.
    Next();
    prompter.confirmAnswers = {false};
    Click(form->btnClose);
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Are you sure that you want to exit now?"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Page(), 1);

    prompter.confirmAnswers = {true};
    // The second attempt calls close() directly instead of clicking the button, so both ways of
    // closing are covered.
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WizardTest, ClosingAfterGenerationAsksNothing) {
    form->show();
    // Setting the flag by hand stands in for a generated form; it is the same switch the settings
    // tests use to close without the question.
    form->FormGenerated = true;
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(prompter.questions.empty());
}

TEST(Pictures, CheckMarkIsGreenWithAnOutlineOnATransparentGround) {
    QImage check = CheckMarkPicture().toImage();
    ASSERT_EQ(check.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(check.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(check.pixel(15, 15)), 0);
    int green = 0, dark = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            QColor c = check.pixelColor(x, y);
            // The alpha limit leaves out half-transparent edge pixels. No pixel counts twice:
            // lightness is the mean of the largest and smallest colour parts, so green above 120
            // gives at least 60, well over the limit of 40 for dark.
            if (c.alpha() > 200 && c.green() > 120 && c.red() < 80)
                ++green;
            if (c.alpha() > 200 && c.lightness() < 40)
                ++dark;
        }
    // The counts are low bounds out of 256 pixels, so small differences in drawing do not matter,
    // but a missing mark or outline does.
    EXPECT_GT(green, 5);
    EXPECT_GT(dark, 5);
}

TEST(Pictures, LayoutMiniaturesHaveTheirSizesAndDiffer) {
    QImage top = TopLabelsPicture().toImage(), left = LeftLabelsPicture().toImage(),
           grid = GridLabelsPicture().toImage();
    EXPECT_EQ(top.size(), QSize(82, 64));
    EXPECT_EQ(left.size(), QSize(82, 64));
    EXPECT_EQ(grid.size(), QSize(82, 63));
    // Only these two need comparing: the grid miniature is 63 pixels high instead of 64 and so
    // already differs from both.
    EXPECT_NE(top, left);
}

namespace {

// An alias file that holds a password is refused by the engine, so the
// start-up step that reads the aliases fails.
class FailingStartUp : public WizardTest {
protected:
    // Written from the hook because the window has finished its start-up by the time the test body
    // runs.
    void PrepareFolder() override {
        velkar::test::WriteBytes(dir.path() / "aliases.ini", "[SALES]\r\nDriver=STANDARD\r\nPassword=x\r\n");
    }
};

} // namespace

TEST_F(FailingStartUp, AFailingStepIsShownAndTheWindowOpensWithoutTheStepsAfterIt) {
    ASSERT_EQ(prompter.messages.size(), 1u);
    // Leaving out the first letter accepts both Password and password. The size check above must
    // come first, since it guards the index.
    EXPECT_NE(prompter.messages[0].find("assword"), std::string::npos) << prompter.messages[0];
    // The steps before it ran, the titles of the last step were not written.
    EXPECT_EQ(form->edtINIfile->text().toStdString(), (dir.path() / "velkar.ini").string());
    // The header item already exists with empty text here; a start-up that runs to its end gives
    // this column the title Name.
    EXPECT_EQ(Child<QTableWidget>("StringGrid1")->horizontalHeaderItem(1)->text(), "");
    EXPECT_EQ(Page(), 0);
}

namespace {

// A description file saved as UTF-8 with a byte-order mark.
class WizardWithUnicodeDescriptions : public WizardTest {
protected:
    // The hex escape \xBF ends at the bracket because that is not a hex digit; a letter from A to
    // F directly after it would be taken into the escape.
    std::string StartingDescription() const override { return "\xEF\xBB\xBF[Tables]\r\nName1=A\r\n"; }
};

} // namespace

TEST_F(WizardWithUnicodeDescriptions, StartUpSaysTheFileIsRefusedAndGoesOn) {
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].find("byte-order mark: it must be Windows-1251 text"), std::string::npos)
        << prompter.messages[0];
    // Table A from the refused file must not appear, so the list has just the empty entry, as it
    // does without a description file.
    ASSERT_EQ(form->cbxINITableNames->count(), 1);
    EXPECT_EQ(form->cbxINITableNames->item(0)->text(), "");
    // The titles are written in the last step, so finding one proves that this refusal, unlike the
    // alias failure above, did not end the sequence.
    EXPECT_EQ(Child<QTableWidget>("StringGrid1")->horizontalHeaderItem(1)->text(), "Name")
        << "the start-up went on";
}
