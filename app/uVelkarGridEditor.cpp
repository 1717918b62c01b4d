// The field grid editor: the two in-place lists, double-clicks, the kind
// cycle, keys and scrolling.
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "ControlKind.h"
#include "CoreText.h"
#include "FieldRow.h"
#include "GenerationNames.h"
#include "platform/Win1251.h"
#include "uVelkar.h"

void TForm1::ConnectGridHandlers() {
    StringGrid1->installEventFilter(this);
    cbxEditName->installEventFilter(this);
    cbxEditName->lineEdit()->installEventFilter(this);
    cbxFieldType->installEventFilter(this);
    connect(StringGrid1, &QTableWidget::doubleClicked, this,
            [this] { Guard([this] { StringGrid1DblClick(); }); });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
        typeListTyping_ = false;
        ShowInPlaceListForCurrentCell();
    });
    auto scrolled = [this] { Guard([this] { StringGrid1TopLeftChanged(); }); };
    connect(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (cbxEditName->isVisible() || cbxFieldType->isVisible())
            ShowInPlaceListForCurrentCell();
    });
    connect(StringGrid1->verticalHeader(), &QHeaderView::sectionMoved, this, &TForm1::GridRowMoved);
    connect(cbxFieldType->lineEdit(), &QLineEdit::textEdited, this, [this] {
        Guard([this] { cbxFieldTypeChange(); });
        typeListTyping_ = true;
    });
    connect(cbxFieldType, &QComboBox::activated, this, [this] { Guard([this] { cbxFieldTypeChange(); }); });
    connect(btnAddField, &QPushButton::clicked, this, [this] { Guard([this] { btnAddFieldClick(); }); });
    connect(btnDelField, &QPushButton::clicked, this, [this] { Guard([this] { btnDelFieldClick(); }); });
}

void TForm1::ShowInPlaceListForCurrentCell() {
    if (!StringGrid1->hasFocus() || StringGrid1->currentRow() < 0)
        return;
    StringGrid1DrawCell(StringGrid1->currentColumn(), StringGrid1->currentRow());
}

// Called for the current cell while the grid has the keyboard focus: the
// list of its column floats over it. (The check picture of column 4 is
// painted by the grid's delegate.)
void TForm1::StringGrid1DrawCell(int column, int row) {
    if (column == velkar::colEdit) {
        cbxFieldType->hide();
        PlaceInPlaceList(cbxEditName, column, row);
    } else if (column == velkar::colType) {
        cbxEditName->hide();
        PlaceInPlaceList(cbxFieldType, column, row);
    } else {
        HideInPlaceLists();
    }
}

void TForm1::PlaceInPlaceList(QComboBox* list, int column, int row) {
    QTableWidgetItem* item = StringGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        StringGrid1->setItem(row, column, item);
    }
    QRect cell = StringGrid1->visualItemRect(item);
    QPoint topLeft = StringGrid1->viewport()->mapTo(list->parentWidget(), cell.topLeft()) + QPoint(1, 1);
    list->setGeometry(QRect(topLeft, QSize(cell.width(), list->height())));
    // The item that matches the cell is the list's current one: opening the
    // drop-down then finds nothing to choose on its own, and shows that item.
    list->setCurrentIndex(list->findText(Cell(column, row)));
    list->setEditText(Cell(column, row));
    list->lineEdit()->home(false); // a narrow cell shows the start of a long class name
    list->show();
    list->raise();
}

void TForm1::HideInPlaceLists() {
    // Hiding a list that has the focus takes the focus away from it; that is
    // not leaving it, and what was typed there is dropped.
    droppingList_ = true;
    cbxEditName->hide();
    cbxFieldType->hide();
    droppingList_ = false;
}

void TForm1::StringGrid1DblClick() {
    int row = StringGrid1->currentRow();
    if (row < 0)
        return;
    switch (StringGrid1->currentColumn()) {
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

void TForm1::KindCycle(int row) {
    // The current kind is the row's letter, not the class name in the Edit cell.
    velkar::ControlKind next = velkar::NextKind(velkar::KindFromLetter(ToCore(Cell(velkar::colLook, row))));
    // The date edit is offered only to date fields.
    if (next == velkar::ControlKind::DbDateEdit &&
        !velkar::SameText1251(ToCore(Cell(velkar::colType, row)), "ftDate"))
        next = velkar::ControlKind::DbComboBox;
    SetCell(velkar::colLook, row, FromCore(velkar::KindLetter(next)));
    SetCell(velkar::colEdit, row, FromCore(velkar::KindClassName(next)));
    // An open list shows the new class, so that leaving it keeps it.
    if (cbxEditName->isVisible() && row == StringGrid1->currentRow())
        cbxEditName->setEditText(Cell(velkar::colEdit, row));
}

void TForm1::StringGrid1KeyPress(QChar key) {
    if (key == QChar(9))
        return;
    int column = StringGrid1->currentColumn();
    int row = StringGrid1->currentRow();
    if (row < 0 || (column != velkar::colEdit && column != velkar::colType))
        return;
    QComboBox* list = column == velkar::colEdit ? cbxEditName : cbxFieldType;
    if (!list->isVisible())
        StringGrid1DrawCell(column, row);
    list->setFocus(Qt::OtherFocusReason);
    // A list that takes the focus selects its text, so the character replaces
    // it; characters typed on into the Type list after its commit go on
    // after the text already committed.
    if (list == cbxFieldType && typeListTyping_)
        list->lineEdit()->end(false);
    else
        list->lineEdit()->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(list->lineEdit(), &press);
}

void TForm1::cbxEditNameKeyPress(QChar key) {
    if (key == QChar(9) || key == QChar(13)) {
        cbxEditNameChange();
        StringGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::cbxEditNameChange() {
    if (droppingList_ || !cbxEditName->isVisible())
        return;
    int row = StringGrid1->currentRow();
    QString text = cbxEditName->currentText();
    // Refuses text without a Windows-1251 form before anything changes; the
    // class is written into the generated unit as it stands, so it must be
    // an identifier there.
    if (!velkar::IsIdentifier(ToCore(text))) {
        HideInPlaceLists();
        prompter().Message("Control class '" + text.toStdString() + "' is not an identifier");
        return;
    }
    if (row >= 0)
        SetCell(velkar::colEdit, row, text);
    HideInPlaceLists();
}

void TForm1::cbxEditNameExit() {
    cbxEditNameChange();
}

void TForm1::cbxFieldTypeChange() {
    if (droppingList_ || !cbxFieldType->isVisible())
        return;
    int row = StringGrid1->currentRow();
    QString text = cbxFieldType->currentText();
    ToCore(text);
    if (row >= 0)
        SetCell(velkar::colType, row, text);
    HideInPlaceLists();
    StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TForm1::cbxFieldTypeExit() {
    if (droppingList_)
        return;
    HideInPlaceLists();
}

void TForm1::StringGrid1TopLeftChanged() {
    if (movingToCheck_)
        return;
    HideInPlaceLists();
    typeListTyping_ = false;
    int row = StringGrid1->currentRow();
    if (row < 0)
        return;
    movingToCheck_ = true;
    StringGrid1->setCurrentCell(row, velkar::colCheck);
    movingToCheck_ = false;
}
