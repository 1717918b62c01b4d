// The field grid editor: the two in-place lists, double-clicks, the kind
// cycle, keys and scrolling.
#include "FieldGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>

#include "ControlKind.h"
#include "CoreText.h"
#include "FieldRow.h"
#include "GenerationNames.h"
#include "Prompter.h"
#include "platform/Win1251.h"

void FieldGrid::ShowInPlaceListForCurrentCell() {
    if (!grid_->hasFocus() || grid_->currentRow() < 0)
        return;
    DrawCell(grid_->currentColumn(), grid_->currentRow());
}

// Called for the current cell while the grid has the keyboard focus: the
// list of its column floats over it. (The check picture of column 4 is
// painted by the grid's delegate.)
void FieldGrid::DrawCell(int column, int row) {
    if (column == velkar::colEdit) {
        typeList_->hide();
        PlaceInPlaceList(editList_, column, row);
    } else if (column == velkar::colType) {
        editList_->hide();
        PlaceInPlaceList(typeList_, column, row);
    } else {
        HideInPlaceLists();
    }
}

void FieldGrid::PlaceInPlaceList(QComboBox* list, int column, int row) {
    QTableWidgetItem* item = grid_->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid_->setItem(row, column, item);
    }
    QRect cell = grid_->visualItemRect(item);
    QPoint topLeft = grid_->viewport()->mapTo(list->parentWidget(), cell.topLeft()) + QPoint(1, 1);
    list->setGeometry(QRect(topLeft, QSize(cell.width(), list->height())));
    // The item that matches the cell is the list's current one: opening the
    // drop-down then finds nothing to choose on its own, and shows that item.
    list->setCurrentIndex(list->findText(Cell(column, row)));
    list->setEditText(Cell(column, row));
    list->lineEdit()->home(false); // a narrow cell shows the start of a long class name
    list->show();
    list->raise();
}

void FieldGrid::HideInPlaceLists() {
    // Hiding a list that has the focus takes the focus away from it; that is
    // not leaving it, and what was typed there is dropped.
    droppingList_ = true;
    editList_->hide();
    typeList_->hide();
    droppingList_ = false;
}

void FieldGrid::CellDoubleClicked() {
    int row = grid_->currentRow();
    if (row < 0)
        return;
    switch (grid_->currentColumn()) {
    case velkar::colCheck:
        SetCell(velkar::colCheck, row, Cell(velkar::colCheck, row).isEmpty() ? "+" : "");
        break;
    case velkar::colEdit:
    case velkar::colLook:
        KindCycle(row);
        break;
    default:
        break;
    }
}

void FieldGrid::KindCycle(int row) {
    // The current kind is the row's letter, not the class name in the Edit cell.
    velkar::ControlKind next = velkar::NextKind(velkar::KindFromLetter(ToCore(Cell(velkar::colLook, row))));
    // The date edit is offered only to date fields.
    if (next == velkar::ControlKind::DbDateEdit &&
        !velkar::SameText1251(ToCore(Cell(velkar::colType, row)), "ftDate"))
        next = velkar::ControlKind::DbComboBox;
    SetCell(velkar::colLook, row, FromCore(velkar::KindLetter(next)));
    SetCell(velkar::colEdit, row, FromCore(velkar::KindClassName(next)));
    // An open list shows the new class, so that leaving it keeps it.
    if (editList_->isVisible() && row == grid_->currentRow())
        editList_->setEditText(Cell(velkar::colEdit, row));
}

void FieldGrid::GridKeyPress(QChar key) {
    if (key == QChar(9))
        return;
    int column = grid_->currentColumn();
    int row = grid_->currentRow();
    if (row < 0 || (column != velkar::colEdit && column != velkar::colType))
        return;
    QComboBox* list = column == velkar::colEdit ? editList_ : typeList_;
    if (!list->isVisible())
        DrawCell(column, row);
    list->setFocus(Qt::OtherFocusReason);
    // A list that takes the focus selects its text, so the character replaces
    // it; characters typed on into the Type list after its commit go on
    // after the text already committed.
    if (list == typeList_ && typeListTyping_)
        list->lineEdit()->end(false);
    else
        list->lineEdit()->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(list->lineEdit(), &press);
}

void FieldGrid::EditListKeyPress(QChar key) {
    if (key == QChar(9) || key == QChar(13)) {
        CommitEditList();
        grid_->setFocus(Qt::OtherFocusReason);
    }
}

void FieldGrid::CommitEditList() {
    if (droppingList_ || !editList_->isVisible())
        return;
    int row = grid_->currentRow();
    QString text = editList_->currentText();
    // Refuses text without a Windows-1251 form before anything changes; the
    // class is written into the generated unit as it stands, so it must be
    // an identifier there.
    if (!velkar::IsIdentifier(ToCore(text))) {
        HideInPlaceLists();
        prompter_.Message("Control class '" + text.toStdString() + "' is not an identifier");
        return;
    }
    if (row >= 0)
        SetCell(velkar::colEdit, row, text);
    HideInPlaceLists();
}

void FieldGrid::CommitTypeList() {
    if (droppingList_ || !typeList_->isVisible())
        return;
    int row = grid_->currentRow();
    QString text = typeList_->currentText();
    ToCore(text);
    if (row >= 0)
        SetCell(velkar::colType, row, text);
    HideInPlaceLists();
    grid_->setFocus(Qt::OtherFocusReason);
}

void FieldGrid::TypeListExit() {
    if (droppingList_)
        return;
    HideInPlaceLists();
}

void FieldGrid::TopLeftChanged() {
    if (movingToCheck_)
        return;
    HideInPlaceLists();
    typeListTyping_ = false;
    int row = grid_->currentRow();
    if (row < 0)
        return;
    movingToCheck_ = true;
    grid_->setCurrentCell(row, velkar::colCheck);
    movingToCheck_ = false;
}
