// The field grid as data: core field rows in and out, single cells, moving
// rows, adding and deleting rows.
#include "FieldGrid.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include "CoreText.h"
#include "FieldRowEditing.h"
#include "Prompter.h"

namespace {
// Kept with column 0 of each row: what the grid does not show of a field line.
constexpr int kRequiredRole = Qt::UserRole;
constexpr int kPrecisionRole = Qt::UserRole + 1;
constexpr int kLoadedNameRole = Qt::UserRole + 2;
constexpr int kComputedRole = Qt::UserRole + 3;
} // namespace

QString FieldGrid::Cell(int column, int row) const {
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

void FieldGrid::SetCell(int column, int row, const QString& text) {
    if (QTableWidgetItem* item = grid_->item(row, column))
        item->setText(text);
    else
        grid_->setItem(row, column, new QTableWidgetItem(text));
    // Column 0 is shown as the row's fixed header cell.
    if (column == velkar::colNumber)
        grid_->setVerticalHeaderItem(row, new QTableWidgetItem(text));
}

velkar::FieldRows FieldGrid::Rows() const {
    velkar::FieldRows rows(grid_->rowCount());
    for (int r = 0; r < grid_->rowCount(); ++r) {
        for (int c = 0; c < velkar::FieldColumnCount; ++c)
            rows[r].cells[c] = ToCore(Cell(c, r));
        if (const QTableWidgetItem* number = grid_->item(r, velkar::colNumber)) {
            rows[r].required = number->data(kRequiredRole).toBool();
            rows[r].precision = std::uint16_t(number->data(kPrecisionRole).toUInt());
            rows[r].loadedName = ToCore(number->data(kLoadedNameRole).toString());
            rows[r].computed = number->data(kComputedRole).toBool();
        }
    }
    return rows;
}

void FieldGrid::SetRows(const velkar::FieldRows& rows) {
    // Replacing the rows is not scrolling: keep the scroll handler out of it.
    movingToCheck_ = true;
    HideInPlaceLists();
    grid_->setRowCount(0);
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < velkar::FieldColumnCount; ++c)
            SetCell(c, r, FromCore(rows[r].cells[c]));
        QTableWidgetItem* number = grid_->item(r, velkar::colNumber);
        number->setData(kRequiredRole, rows[r].required);
        number->setData(kPrecisionRole, unsigned(rows[r].precision));
        number->setData(kLoadedNameRole, FromCore(rows[r].loadedName));
        number->setData(kComputedRole, rows[r].computed);
    }
    if (!rows.empty())
        grid_->setCurrentCell(0, velkar::colName);
    movingToCheck_ = false;
}

void FieldGrid::MarkSaved() {
    // The file now names every field as the grid does.
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (QTableWidgetItem* number = grid_->item(r, velkar::colNumber))
            number->setData(kLoadedNameRole, Cell(velkar::colName, r));
}

void FieldGrid::MoveRow(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= grid_->rowCount() || to >= grid_->rowCount())
        return;
    int column = grid_->currentColumn();
    movingToCheck_ = true;
    QList<QTableWidgetItem*> items;
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        items << grid_->takeItem(from, c);
    QTableWidgetItem* header = grid_->takeVerticalHeaderItem(from);
    grid_->removeRow(from);
    grid_->insertRow(to);
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        grid_->setItem(to, c, items[c]);
    grid_->setVerticalHeaderItem(to, header);
    grid_->setCurrentCell(to, column < 0 ? int(velkar::colName) : column);
    movingToCheck_ = false;
}

void FieldGrid::RowDragged(int, int oldVisual, int newVisual) {
    // The header only showed the drag; the rows themselves move, so that the
    // grid's row order stays the order the field list is saved in.
    QHeaderView* header = grid_->verticalHeader();
    {
        QSignalBlocker block(header);
        header->moveSection(newVisual, oldVisual);
    }
    MoveRow(oldVisual, newVisual);
}

void FieldGrid::AddRow() {
    velkar::FieldRows rows = Rows();
    if (!velkar::AddFieldRow(rows, prompter_))
        return;
    int row = int(rows.size()) - 1;
    movingToCheck_ = true;
    grid_->insertRow(row);
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        SetCell(c, row, FromCore(rows.back().cells[c]));
    movingToCheck_ = false;
}

void FieldGrid::DeleteCurrentRow() {
    velkar::FieldRows rows = Rows();
    int current = std::max(grid_->currentRow(), 0);
    if (!velkar::DeleteFieldRow(rows, std::size_t(current), prompter_))
        return;
    HideInPlaceLists();
    movingToCheck_ = true;
    grid_->removeRow(current);
    movingToCheck_ = false;
}
