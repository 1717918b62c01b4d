// The field grid by keyboard: Space toggles the Check column, Alt+Down or F4
// opens the in-place list of the Edit and Type columns, Ctrl+Tab and
// Ctrl+Shift+Tab leave the grid (Tab moves between its cells).
#include "FieldGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableWidget>

#include "FieldRow.h"

namespace {

bool IsCtrlTab(const QKeyEvent* key) {
    bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    return tab && (key->modifiers() & Qt::ControlModifier);
}

bool Backwards(const QKeyEvent* key) {
    return key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
}

bool OpensList(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) ||
           (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier);
}

} // namespace

bool FieldGrid::GridKeyboardCommand(QKeyEvent* key) {
    int column = grid_->currentColumn();
    int row = grid_->currentRow();
    if (IsCtrlTab(key)) {
        LeaveGrid(!Backwards(key));
        return true;
    }
    if (row < 0)
        return false;
    if (column == velkar::colCheck && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        Guard([this] { CellDoubleClicked(); }); // the same toggle as a double-click
        return true;
    }
    if ((column == velkar::colEdit || column == velkar::colType) && OpensList(key)) {
        QComboBox* list = column == velkar::colEdit ? editList_ : typeList_;
        DrawCell(column, row);
        list->setFocus(Qt::OtherFocusReason);
        list->showPopup();
        return true;
    }
    return false;
}

bool FieldGrid::InPlaceListKeyboardCommand(QComboBox* list, QKeyEvent* key) {
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (IsCtrlTab(key)) {
        // Leaving the lists' grid commits what the Edit list holds, as leaving the list does.
        if (list == editList_)
            Guard([this] { CommitEditList(); });
        HideInPlaceLists();
        LeaveGrid(!Backwards(key));
        return true;
    }
    if (key->key() == Qt::Key_Escape && !list->view()->isVisible()) {
        // Escape drops what was typed into the list, not the whole wizard.
        HideInPlaceLists();
        grid_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (enter && list == typeList_) {
        // The typed text is in the cell already; Enter goes back to the grid
        // and is not taken for the page's Next.
        Guard([this] { CommitTypeList(); });
        grid_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void FieldGrid::LeaveGrid(bool forward) {
    auto partOfGrid = [this](QWidget* w) { return w == this || isAncestorOf(w); };
    for (QWidget* w = grid_;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == grid_)
            return;
        if (!partOfGrid(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            HideInPlaceLists();
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
