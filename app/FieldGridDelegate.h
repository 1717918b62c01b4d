#pragma once
#include <functional>
#include <string>

#include <QPixmap>
#include <QStyledItemDelegate>

// Paints the field grid's cells and guards its cell editor: a Check cell
// with any text shows the check picture over the text; text that has no
// Windows-1251 form, and a Size that is no whole number in range, is refused
// with a message instead of being kept.
class FieldGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using ErrorHandler = std::function<void(const std::string&)>;
    FieldGridDelegate(QPixmap check, ErrorHandler onError, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // Ctrl+Tab in a cell being edited goes on to the grid, which it leaves
    // (the edit is committed as the editor loses the focus), instead of
    // moving to the next cell as Tab does.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    QPixmap check_;
    ErrorHandler onError_;
};
