// The field grid as data: core field rows in and out, single cells, moving
// rows, and the two buttons that add and delete rows.
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include "CoreText.h"
#include "FieldRowEditing.h"
#include "uVelkar.h"

namespace {
// Kept with column 0 of each row: what the grid does not show of a field line.
constexpr int kRequiredRole = Qt::UserRole;
constexpr int kPrecisionRole = Qt::UserRole + 1;
constexpr int kLoadedNameRole = Qt::UserRole + 2;
constexpr int kComputedRole = Qt::UserRole + 3;
} // namespace

QString TForm1::Cell(int column, int row) const {
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

void TForm1::SetCell(int column, int row, const QString& text) {
    if (QTableWidgetItem* item = StringGrid1->item(row, column))
        item->setText(text);
    else
        StringGrid1->setItem(row, column, new QTableWidgetItem(text));
    // Column 0 is shown as the row's fixed header cell.
    if (column == velkar::colNumber)
        StringGrid1->setVerticalHeaderItem(row, new QTableWidgetItem(text));
}

velkar::FieldRows TForm1::GridRows() const {
    velkar::FieldRows rows(StringGrid1->rowCount());
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        for (int c = 0; c < velkar::FieldColumnCount; ++c)
            rows[r].cells[c] = ToCore(Cell(c, r));
        if (const QTableWidgetItem* number = StringGrid1->item(r, velkar::colNumber)) {
            rows[r].required = number->data(kRequiredRole).toBool();
            rows[r].precision = std::uint16_t(number->data(kPrecisionRole).toUInt());
            rows[r].loadedName = ToCore(number->data(kLoadedNameRole).toString());
            rows[r].computed = number->data(kComputedRole).toBool();
        }
    }
    return rows;
}

void TForm1::SetGridRows(const velkar::FieldRows& rows) {
    // Replacing the rows is not scrolling: keep the scroll handler out of it.
    movingToCheck_ = true;
    HideInPlaceLists();
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < velkar::FieldColumnCount; ++c)
            SetCell(c, r, FromCore(rows[r].cells[c]));
        QTableWidgetItem* number = StringGrid1->item(r, velkar::colNumber);
        number->setData(kRequiredRole, rows[r].required);
        number->setData(kPrecisionRole, unsigned(rows[r].precision));
        number->setData(kLoadedNameRole, FromCore(rows[r].loadedName));
        number->setData(kComputedRole, rows[r].computed);
    }
    if (!rows.empty())
        StringGrid1->setCurrentCell(0, velkar::colName);
    movingToCheck_ = false;
}

void TForm1::GridRowsSaved() {
    // The file now names every field as the grid does.
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        if (QTableWidgetItem* number = StringGrid1->item(r, velkar::colNumber))
            number->setData(kLoadedNameRole, Cell(velkar::colName, r));
}

void TForm1::MoveGridRow(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= StringGrid1->rowCount() || to >= StringGrid1->rowCount())
        return;
    int column = StringGrid1->currentColumn();
    movingToCheck_ = true;
    QList<QTableWidgetItem*> items;
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        items << StringGrid1->takeItem(from, c);
    QTableWidgetItem* header = StringGrid1->takeVerticalHeaderItem(from);
    StringGrid1->removeRow(from);
    StringGrid1->insertRow(to);
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        StringGrid1->setItem(to, c, items[c]);
    StringGrid1->setVerticalHeaderItem(to, header);
    StringGrid1->setCurrentCell(to, column < 0 ? int(velkar::colName) : column);
    movingToCheck_ = false;
}

void TForm1::GridRowMoved(int, int oldVisual, int newVisual) {
    // The header only showed the drag; the rows themselves move, so that the
    // grid's row order stays the order the field list is saved in.
    QHeaderView* header = StringGrid1->verticalHeader();
    {
        QSignalBlocker block(header);
        header->moveSection(newVisual, oldVisual);
    }
    MoveGridRow(oldVisual, newVisual);
}

void TForm1::btnAddFieldClick() {
    velkar::FieldRows rows = GridRows();
    if (!velkar::AddFieldRow(rows, prompter()))
        return;
    int row = int(rows.size()) - 1;
    movingToCheck_ = true;
    StringGrid1->insertRow(row);
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        SetCell(c, row, FromCore(rows.back().cells[c]));
    movingToCheck_ = false;
}

void TForm1::btnDelFieldClick() {
    velkar::FieldRows rows = GridRows();
    int current = std::max(StringGrid1->currentRow(), 0);
    if (!velkar::DeleteFieldRow(rows, std::size_t(current), prompter()))
        return;
    HideInPlaceLists();
    movingToCheck_ = true;
    StringGrid1->removeRow(current);
    movingToCheck_ = false;
}
