#pragma once
#include <functional>

#include <QString>
#include <QWidget>

#include "FieldRow.h"

class QComboBox;
class QKeyEvent;
class QTableWidget;

namespace velkar {
class Prompter;
} // namespace velkar

// The field grid of the Fields page: one row per field, with the in-place
// lists of its Edit and Type columns floating over the current cell. Rows
// go in and come out as the descriptions layer's FieldRows; every change of
// the rows, by the user or by SetRows, is signalled by rowsChanged. Its
// controls keep their design names (StringGrid1, cbxEditName, cbxFieldType).
class FieldGrid : public QWidget {
    Q_OBJECT

public:
    // prompter: where refusals and errors of the grid's editing go.
    FieldGrid(velkar::Prompter& prompter, QWidget* parent);
    ~FieldGrid() override;

    // The rows as core rows (Windows-1251), and back. Rows() throws
    // velkar::EncodingError for text that has no Windows-1251 form.
    velkar::FieldRows Rows() const;
    void SetRows(const velkar::FieldRows& rows);
    // The rows were saved: the file now names every field as the grid does.
    void MarkSaved();
    // Writes the column titles (left empty until the start-up reaches them).
    void ShowColumnTitles();
    // The control the page starts on.
    QWidget* StartingControl() const;

    // The Add Field and Delete Field buttons: each asks what it needs.
    void AddRow();
    void DeleteCurrentRow();

signals:
    // A cell, the number or the order of the rows changed.
    void rowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid();
    void ConnectHandlers();
    // Runs a handler; an exception is shown in the error box and the grid goes on.
    void Guard(const std::function<void()>& handler);
    bool PaintCorner(QObject* watched);

    // Cells: column c is the field column c, row 0 the first field row.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    void MoveRow(int from, int to);
    void RowDragged(int logical, int oldVisual, int newVisual);

    // Editing: the in-place lists, double-clicks, the kind cycle, typing, scrolling.
    void DrawCell(int column, int row);
    void CellDoubleClicked();
    void GridKeyPress(QChar key);
    void TopLeftChanged();
    void EditListKeyPress(QChar key);
    void CommitEditList();
    void CommitTypeList();
    void TypeListExit();
    void PlaceInPlaceList(QComboBox* list, int column, int row);
    void HideInPlaceLists();
    void ShowInPlaceListForCurrentCell();
    void KindCycle(int row);

    // Keys of the grid and its lists beyond typing (Space, Alt+Down, F4,
    // Ctrl+Tab); true when the key was used.
    bool GridKeyboardCommand(QKeyEvent* key);
    bool InPlaceListKeyboardCommand(QComboBox* list, QKeyEvent* key);
    void LeaveGrid(bool forward);

    velkar::Prompter& prompter_;
    QTableWidget* grid_ = nullptr;
    QComboBox* editList_ = nullptr; // the Edit column's control classes
    QComboBox* typeList_ = nullptr; // the Type column's field types
    bool droppingList_ = false;     // a list is hidden without a commit
    bool movingToCheck_ = false;    // the scroll handler is moving the current cell
    bool typeListTyping_ = false;   // characters go on into the Type list
};
