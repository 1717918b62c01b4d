// The field grid editor: layout of the grid, the in-place lists and their
// commits, double-clicks and the kind cycle, keys, scrolling, moving rows,
// adding and deleting rows.
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

#include "WizardFixture.h"

namespace {

// Fills the eight cells in the grid's column order: number, name, label, edit class, check mark,
// type, size, letter. The name goes in twice, so the label starts equal to it, and each row starts
// checked with size 10.
velkar::FieldRow Row(int n, const char* name, const char* edit, const char* type, const char* look) {
    velkar::FieldRow row;
    row.cells = {std::to_string(n), name, name, edit, "+", type, "10", look};
    return row;
}

// Starts straight on page 4 with three rows chosen for their last cell: an empty letter, a single
// space and an M. The tests below depend on that difference and on BORN being of type ftDate. The
// helpers take column before row, the reverse of Qt's item() and setCurrentCell().
class GridEditor : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        form->Notebook1->setCurrentIndex(4);
        Grid()->SetRows({Row(1, "ID", "TDBEdit", "ftInteger", ""), Row(2, "BORN", "TDBEdit", "ftDate", " "),
                         Row(3, "NOTE", "TDBMemo", "ftMemo", "M")});
    }
    QTableWidget* grid() const { return Child<QTableWidget>("StringGrid1"); }
    QComboBox* editList() const { return Child<QComboBox>("cbxEditName"); }
    QComboBox* typeList() const { return Child<QComboBox>("cbxFieldType"); }
    // The point is in viewport coordinates, so a click made with it has to be sent to the grid's
    // viewport, not to the grid.
    QPoint CellCenter(int column, int row) const {
        return grid()->visualItemRect(grid()->item(row, column)).center();
    }
    void DoubleClickCell(int column, int row) {
        grid()->setCurrentCell(row, column);
        DoubleClickCurrentCell();
    }
    // The window is activated first, as Qt gives keyboard focus only within an active window. The
    // events are then run, so that whatever follows from the focus and the cell change has
    // happened before a test looks.
    void FocusCell(int column, int row) {
        Activate();
        grid()->setFocus();
        grid()->setCurrentCell(row, column);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(GridEditor, GridShowsSevenColumnsWithTheirWidthsAndFixedTitlesAndNumbers) {
    // Columns 1 to 6 use entries 0 to 5, so column 3 is 95 wide and column 5 is 64. The seventh
    // visible column is the row header, 26 wide.
    const int widths[] = {79, 108, 95, 23, 64, 29};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(grid()->columnWidth(c), widths[c - 1]) << c;
    EXPECT_TRUE(grid()->isColumnHidden(0)); // shown as the fixed row header
    EXPECT_TRUE(grid()->isColumnHidden(7));
    EXPECT_EQ(grid()->verticalHeader()->width(), 26);
    EXPECT_EQ(grid()->rowHeight(0), 22);
    // The header shows the row's own number cell: index 1 is the second row, numbered 2.
    EXPECT_EQ(grid()->verticalHeaderItem(1)->text(), "2");
    EXPECT_TRUE(grid()->verticalHeader()->sectionsMovable());
    EXPECT_EQ(grid()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
}

// The letter and type are written into the row before the double-click; nextLetter and nextClass
// are what the row must hold after it.
struct CycleCase {
    const char* name;
    const char* letter;
    const char* type;
    const char* nextLetter;
    const char* nextClass;
};
VELKAR_PRINT_CASE_AS_NAME(CycleCase)

class KindCycle : public GridEditor, public ::testing::WithParamInterface<CycleCase> {};

// One double-click makes one step. Both the letter in column 7 and the class in column 3 must
// change together, since the next step starts from the letter.
TEST_P(KindCycle, DoubleClickInTheEditColumnFollowsTheRowsLetter) {
    const CycleCase& c = GetParam();
    grid()->item(0, 7)->setText(c.letter);
    grid()->item(0, 5)->setText(c.type);
    grid()->item(0, 3)->setText("TSomething"); // the class shown does not count
    DoubleClickCell(3, 0);
    EXPECT_EQ(CellText(7, 0), c.nextLetter);
    EXPECT_EQ(CellText(3, 0), c.nextClass);
}

// The type matters where the letter is empty or blank: ftDate, in any case, leads to D, while
// ftDateTime leads to C like other types. An unknown letter also leads to C. The remaining steps
// are D to C to L to blank, and M to G to T to blank. The plain edit is written back as a single
// space, not as an empty string.
INSTANTIATE_TEST_SUITE_P(GridEditor, KindCycle,
                         ::testing::Values(CycleCase{"EmptyNotDate", "", "ftDateTime", "C", "TDBComboBox"},
                                           CycleCase{"EmptyDate", "", "ftDate", "D", "TDBDateEdit"},
                                           CycleCase{"BlankDateAnyCase", " ", "FTDATE", "D", "TDBDateEdit"},
                                           CycleCase{"UnknownLetter", "x", "ftString", "C", "TDBComboBox"},
                                           CycleCase{"Date", "D", "ftString", "C", "TDBComboBox"},
                                           CycleCase{"SmallLetter", "d", "ftString", "C", "TDBComboBox"},
                                           CycleCase{"Combo", "C", "ftString", "L", "TRxDBLookupCombo"},
                                           CycleCase{"Lookup", "L", "ftString", " ", "TDBEdit"},
                                           CycleCase{"Memo", "M", "ftMemo", "G", "TDBImage"},
                                           CycleCase{"Image", "G", "ftGraphic", "T", "TEdit"},
                                           CycleCase{"EditAfterTEdit", "T", "ftString", " ", "TDBEdit"}),
                         [](const ::testing::TestParamInfo<CycleCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so a new case needs a name of that
                             // kind.
                             return std::string(info.param.name);
                         });

// The toggle goes by whether the cell is empty, not by the plus sign: "x" becomes "", and ""
// becomes "+".
TEST_F(GridEditor, DoubleClickTogglesTheCheckCellAndDoesNothingElsewhere) {
    // The first double-click is aimed at a position, so the grid must be shown and laid out before
    // the cell's place is worked out.
    form->show();
    QApplication::processEvents();
    grid()->item(1, 4)->setText("x");
    DoubleClickAt(grid()->viewport(), CellCenter(4, 1));
    EXPECT_EQ(CellText(4, 1), "");
    DoubleClickCell(4, 1);
    EXPECT_EQ(CellText(4, 1), "+");
    auto before = Grid()->Rows();
    for (int c : {1, 2, 5, 6})
        DoubleClickCell(c, 0);
    EXPECT_EQ(Grid()->Rows()[0].cells, before[0].cells);
}

// The picture is painted, not stored in the cell, so the grid is drawn to an image and its pixels
// are counted.
TEST_F(GridEditor, AnyTextInTheCheckColumnShowsTheCheckPicture) {
    form->show();
    grid()->item(0, 4)->setText("x");
    grid()->item(1, 4)->setText("");
    // Moves the selection and the current cell to the third row, so that no highlight colours the
    // two cells being measured.
    grid()->clearSelection();
    grid()->setCurrentCell(2, 1);
    QImage shot = grid()->viewport()->grab().toImage();
    // Counts clearly green pixels in the 16 by 16 corner of the check cell; each comparison adds 0
    // or 1. A pixel of (40, 160, 40) counts, while white does not, as its red and blue are too
    // high.
    auto greenNear = [&](int row) {
        QPoint origin = grid()->visualItemRect(grid()->item(row, 4)).topLeft();
        int green = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                QColor c = shot.pixelColor(origin + QPoint(x, y));
                green += c.green() > 120 && c.red() < 80 && c.blue() < 80;
            }
        return green;
    };
    EXPECT_GT(greenNear(0), 5);
    EXPECT_EQ(greenNear(1), 0);
}

TEST_F(GridEditor, TheListOfTheCurrentColumnFloatsOverItsCell) {
    FocusCell(3, 1);
    EXPECT_FALSE(editList()->isHidden());
    EXPECT_TRUE(typeList()->isHidden());
    EXPECT_EQ(editList()->currentText(), "TDBEdit");
    QRect cell = grid()->visualItemRect(grid()->item(1, 3));
    // The cell's rectangle is relative to the viewport but the list's position is relative to its
    // own parent, so the corner is converted before comparing. With a viewport at (26, 20) in that
    // parent, a cell at (200, 22) puts the list at (227, 43).
    QPoint expected = grid()->viewport()->mapTo(editList()->parentWidget(), cell.topLeft()) + QPoint(1, 1);
    EXPECT_EQ(editList()->pos(), expected);
    EXPECT_EQ(editList()->width(), cell.width());
    EXPECT_EQ(editList()->height(), 22);

    // Changing the column within the same row swaps the lists, and a column without a list hides
    // both.
    grid()->setCurrentCell(1, 5);
    EXPECT_TRUE(editList()->isHidden());
    EXPECT_FALSE(typeList()->isHidden());
    EXPECT_EQ(typeList()->currentText(), "ftDate");
    grid()->setCurrentCell(1, 2);
    EXPECT_TRUE(editList()->isHidden());
    EXPECT_TRUE(typeList()->isHidden());
}

TEST_F(GridEditor, TheListsHoldTheirItemsInOrder) {
    QStringList edits, types;
    for (int i = 0; i < editList()->count(); ++i)
        edits << editList()->itemText(i);
    for (int i = 0; i < typeList()->count(); ++i)
        types << typeList()->itemText(i);
    EXPECT_EQ(edits, (QStringList{"TDBComboBox", "TDBDateEdit", "TDBEdit", "TDBImage", "TDBLookupCombo",
                                  "TDBMemo", "TRxDBLookupCombo", "TEdit"}));
    EXPECT_EQ(types, (QStringList{"ftBCD", "ftBoolean", "ftBytes", "ftCurrency", "ftDate", "ftDateTime",
                                  "ftFloat", "ftGraphic", "ftInteger", "ftMemo", "ftSmallint", "ftString",
                                  "ftTime", "ftUnknown", "ftVarBytes", "ftWord"}));
    // Both lists take typed text as well, so a cell can hold a name that is not among the items,
    // such as TMy further down.
    EXPECT_TRUE(editList()->isEditable());
    EXPECT_TRUE(typeList()->isEditable());
}

TEST_F(GridEditor, ChoosingFromTheEditListCommitsOnlyWithEnterAndLeavesTheLetter) {
    FocusCell(3, 0);
    editList()->setFocus();
    // Picking an item changes only what the list shows; the cell keeps its old class until Enter.
    editList()->setCurrentIndex(editList()->findText("TDBMemo"));
    EXPECT_EQ(CellText(3, 0), "TDBEdit");
    QTest::keyClick(editList()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(CellText(3, 0), "TDBMemo");
    EXPECT_EQ(CellText(7, 0), "");
    // The cycle goes on from the row's letter, not from TDBMemo.
    DoubleClickCurrentCell();
    // Row 0 still has an empty letter and type ftInteger, which leads to C. Had the commit set the
    // letter to M, this step would have given TDBImage.
    EXPECT_EQ(CellText(3, 0), "TDBComboBox");
    EXPECT_EQ(editList()->currentText(), "TDBComboBox");
}

// The space makes the name invalid. The cell keeps its former class and the message quotes the
// text as typed.
TEST_F(GridEditor, AControlClassThatIsNoIdentifierIsRefusedWithAMessage) {
    FocusCell(3, 0);
    editList()->setFocus();
    editList()->setEditText("T My");
    QTest::keyClick(editList()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(CellText(3, 0), "TDBEdit");
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Control class 'T My' is not an identifier"});
}

TEST_F(GridEditor, TypingInTheGridsEditColumnGoesToTheListAndLeavingItCommits) {
    FocusCell(3, 2);
    // The keys are typed with the focus on the grid. The list takes them over from the first
    // character, and they replace the cell's class instead of being added to it.
    TypeAtFocus("TMy");
    EXPECT_TRUE(editList()->lineEdit()->hasFocus());
    EXPECT_EQ(editList()->currentText(), "TMy");
    EXPECT_EQ(CellText(3, 2), "TDBMemo");
    form->btnAddField->setFocus();
    EXPECT_EQ(CellText(3, 2), "TMy");
    EXPECT_TRUE(editList()->isHidden());
}

TEST_F(GridEditor, TabInTheEditListCommits) {
    FocusCell(3, 1);
    editList()->setFocus();
    editList()->setEditText("TDBLookupCombo");
    QTest::keyClick(editList()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(CellText(3, 1), "TDBLookupCombo");
}

// Unlike the Edit list, this one does not wait for Enter or a change of focus, so the cell holds
// unfinished names such as "f" while the user types.
TEST_F(GridEditor, TheTypeListCommitsEveryCharacterAtOnce) {
    FocusCell(5, 0);
    TypeAtFocus("f");
    EXPECT_EQ(CellText(5, 0), "f");
    TypeAtFocus("tDate");
    EXPECT_EQ(CellText(5, 0), "ftDate");
    // A choice from the list commits too.
    typeList()->setFocus();
    typeList()->setCurrentIndex(typeList()->findText("ftWord"));
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the signal is sent by hand.
    emit typeList()->activated(typeList()->currentIndex());
    EXPECT_EQ(CellText(5, 0), "ftWord");
}

// Text set from code, not typed, reaches the cell neither at once nor when the focus leaves. The
// Edit list does commit on leaving, so the two must not share that step.
TEST_F(GridEditor, LeavingTheTypeListWritesNothing) {
    FocusCell(5, 1);
    typeList()->setFocus();
    typeList()->setEditText("ftNothing");
    form->btnAddField->setFocus();
    EXPECT_TRUE(typeList()->isHidden());
    EXPECT_EQ(CellText(5, 1), "ftDate");
}

TEST_F(GridEditor, ScrollingHidesTheListsKeepsTheTextAndMovesToTheCheckColumn) {
    velkar::FieldRows rows;
    // Forty rows make the grid taller than its view, so that the scroll bar has somewhere to go.
    for (int i = 1; i <= 40; ++i)
        rows.push_back(Row(i, "F", "TDBEdit", "ftString", ""));
    Grid()->SetRows(rows);
    FocusCell(5, 2);
    typeList()->setEditText("ftTyped");
    grid()->verticalScrollBar()->setValue(3);
    EXPECT_TRUE(typeList()->isHidden());
    EXPECT_TRUE(editList()->isHidden());
    EXPECT_EQ(CellText(5, 2), "ftString");
    EXPECT_EQ(grid()->currentRow(), 2);
    // The current cell keeps its row but moves to column 4, which has no list.
    EXPECT_EQ(grid()->currentColumn(), 4);
}

TEST_F(GridEditor, CyrillicTypedIntoACellReachesTheCoreAsWindows1251) {
    FocusCell(2, 0);
    // The first character opens the cell's editor, which then has the focus; that is why Enter
    // goes to the focus widget and not to the grid.
    TypeAtFocus(QString::fromUtf8("Имя"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents(); // the cell editor commits after the key
    EXPECT_EQ(CellText(2, 0), QString::fromUtf8("Имя"));
    // The cell holds Unicode, but Rows() gives one Windows-1251 byte per letter: C8, EC and FF for
    // the three typed.
    EXPECT_EQ(Grid()->Rows()[0][velkar::colLabel], "\xC8\xEC\xFF");
}

TEST_F(GridEditor, TextWithoutAWindows1251FormIsRefusedWithAMessage) {
    FocusCell(2, 0);
    TypeAtFocus(QString::fromUtf8("名"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // The refused text is dropped and the cell shows its former value. The message is in UTF-8, so
    // it can still name the character that Windows-1251 lacks.
    EXPECT_EQ(CellText(2, 0), "ID");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].find("名"), std::string::npos) << prompter.messages[0];
}

TEST_F(GridEditor, DraggingARowHeaderMovesTheRowWithAllItsCells) {
    // Dragging the first row to the end turns ID, BORN, NOTE into BORN, NOTE, ID. Numbers travel
    // with their rows and are not counted again, so the last row is still number 1.
    grid()->verticalHeader()->moveSection(0, 2);
    velkar::FieldRows rows = Grid()->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][velkar::colName], "BORN");
    EXPECT_EQ(rows[2][velkar::colName], "ID");
    EXPECT_EQ(rows[2][velkar::colNumber], "1");
    EXPECT_EQ(rows[1][velkar::colLook], "M");
    EXPECT_EQ(grid()->verticalHeaderItem(2)->text(), "1");
    // The header's own reordering does not remain: position 0 is row 0 again, and the move is in
    // the cells themselves. Otherwise the order on screen and the order of Rows() would differ.
    EXPECT_EQ(grid()->verticalHeader()->logicalIndex(0), 0);
}

// The window follows the rows through this one signal (the preview is drawn
// again from it): every way the rows change must give it, a refused add none.
TEST_F(GridEditor, EveryChangeOfTheRowsIsSignalled) {
    QSignalSpy changed(Grid(), &FieldGrid::rowsChanged);
    prompter.confirmAnswers = {false};
    Click(form->btnAddField);
    EXPECT_EQ(changed.count(), 0) << "a refused add";
    grid()->item(0, velkar::colLabel)->setText("Key");
    // One change may signal more than once, so the count needs only to be at least one. It is
    // cleared between the steps so that each has to signal by itself.
    EXPECT_GE(changed.count(), 1) << "a cell";
    changed.clear();
    grid()->verticalHeader()->moveSection(0, 2);
    EXPECT_GE(changed.count(), 1) << "a dragged row";
    changed.clear();
    prompter.confirmAnswers = {true};
    Click(form->btnAddField);
    EXPECT_GE(changed.count(), 1) << "an added row";
    changed.clear();
    Grid()->SetRows({});
    EXPECT_GE(changed.count(), 1) << "rows set";
}

TEST_F(GridEditor, AddFieldAppendsADefaultRowAfterYes) {
    // The answers are used in order: the first click is refused, the second accepted.
    prompter.confirmAnswers = {false, true};
    Click(form->btnAddField);
    EXPECT_EQ(grid()->rowCount(), 3);
    Click(form->btnAddField);
    ASSERT_EQ(grid()->rowCount(), 4);
    // With three rows present the new one is number 4, and that number also ends its name and
    // label.
    const char* expected[] = {"4", "Field4", "FieldLabel4", "TDBEdit", "+", "ftString", "10", ""};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(CellText(c, 3), expected[c]);
    // Two equal entries: the question came on both clicks, including the refused one.
    EXPECT_EQ(prompter.questions, std::vector<std::string>(2, "Add New Field to Table Description ?"));
}

TEST_F(GridEditor, DeleteFieldRemovesTheCurrentRowAfterYes) {
    grid()->setCurrentCell(0, 1);
    prompter.confirmAnswers = {false, true};
    Click(form->btnDelField);
    EXPECT_EQ(grid()->rowCount(), 3);
    Click(form->btnDelField);
    ASSERT_EQ(grid()->rowCount(), 2);
    // The rows left keep their numbers 2 and 3, and their letters stay with them.
    EXPECT_EQ(CellText(0, 0), "2");
    EXPECT_EQ(CellText(7, 0), " ");
    EXPECT_EQ(CellText(0, 1), "3");
    EXPECT_EQ(CellText(7, 1), "M");
    EXPECT_EQ(prompter.questions.back(), "Delete current Field from Table Description ?");

    // With no rows there is no current field, and even a ready yes must leave the grid empty.
    Grid()->SetRows({});
    prompter.confirmAnswers = {true};
    Click(form->btnDelField);
    EXPECT_EQ(grid()->rowCount(), 0);
}

TEST_F(GridEditor, DoubleClickOnTheOpenEditListCyclesTheKindAndShowsIt) {
    FocusCell(3, 1);
    ASSERT_FALSE(editList()->isHidden());
    // Row 1 has a blank letter and type ftDate, so one step leads to D. The list has to show the
    // new class too, because leaving it commits what it shows and would otherwise put TDBEdit
    // back.
    DoubleClickAt(editList()->lineEdit(), editList()->lineEdit()->rect().center());
    EXPECT_EQ(CellText(3, 1), "TDBDateEdit");
    EXPECT_EQ(editList()->currentText(), "TDBDateEdit");
    // Leaving the list keeps the new class.
    form->btnAddField->setFocus();
    EXPECT_EQ(CellText(3, 1), "TDBDateEdit");
}

TEST_F(GridEditor, SpaceTogglesTheCheckCellWithoutOpeningTheCellEditor) {
    FocusCell(4, 1);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(CellText(4, 1), "");
    // A printable key normally opens a cell editor, which would take the focus; focus still on the
    // grid shows that Space was handled first.
    EXPECT_EQ(QApplication::focusWidget(), grid()) << "the cell editor took the key";
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(CellText(4, 1), "+");
}

// Column 3 selects the Edit list and any other value the type list. The key goes to the grid, not
// to the list.
struct OpenListCase {
    const char* name;
    int column;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

VELKAR_PRINT_CASE_AS_NAME(OpenListCase)

class GridListKeys : public GridEditor, public ::testing::WithParamInterface<OpenListCase> {};

TEST_P(GridListKeys, OpenTheListOfTheCellWithEveryItemShownWhole) {
    const OpenListCase& c = GetParam();
    QComboBox* list = c.column == 3 ? editList() : typeList();
    FocusCell(c.column, 1);
    QTest::keyClick(grid(), c.key, c.modifiers);
    ASSERT_TRUE(list->view()->isVisible()) << "drop-down not open";
    EXPECT_EQ(list->currentText(), CellText(c.column, 1));
    // The widest item is measured in the drop-down's own font. The columns are only 95 and 64
    // wide, so a drop-down as narrow as its cell could cut off names such as TRxDBLookupCombo.
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->view()->fontMetrics().horizontalAdvance(list->itemText(i)));
    EXPECT_GE(list->view()->viewport()->width(), widest);
    // An open popup takes the input meant for other windows, so it is closed before the test ends.
    list->hidePopup();
}

INSTANTIATE_TEST_SUITE_P(Keys, GridListKeys,
                         ::testing::Values(OpenListCase{"AltDownOnEdit", 3, Qt::Key_Down, Qt::AltModifier},
                                           OpenListCase{"F4OnEdit", 3, Qt::Key_F4, Qt::NoModifier},
                                           OpenListCase{"AltDownOnType", 5, Qt::Key_Down, Qt::AltModifier},
                                           OpenListCase{"F4OnType", 5, Qt::Key_F4, Qt::NoModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridEditor, CtrlTabLeavesTheGridForwardAndCtrlShiftTabBackward) {
    FocusCell(1, 0);
    QTest::keyClick(grid(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(form->Panel1->isAncestorOf(QApplication::focusWidget()));

    FocusCell(2, 1);
    // Qt reports Tab with Shift held as Key_Backtab, so that key is sent along with both
    // modifiers.
    QTest::keyClick(grid(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(form->Panel2->isAncestorOf(QApplication::focusWidget()));

    // From a cell being edited: the edit is committed on the way out.
    FocusCell(2, 0);
    TypeAtFocus("Key");
    // Makes sure an editor is open; without one the next key would only repeat the case of leaving
    // from the grid.
    ASSERT_NE(QApplication::focusWidget(), grid());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // The cell editor commits from the event loop, so the cell is read only after the events have
    // run. The Edit list below commits at once and needs no such wait.
    QApplication::processEvents();
    EXPECT_TRUE(form->Panel1->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(CellText(2, 0), "Key");

    // From the open Edit list: what it holds is committed on the way out.
    FocusCell(3, 0);
    TypeAtFocus("TEdit");
    ASSERT_TRUE(editList()->hasFocus());
    QTest::keyClick(editList(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(form->Panel1->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(CellText(3, 0), "TEdit");
    EXPECT_FALSE(editList()->isVisible());
}
