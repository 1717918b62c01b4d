#include "FieldGridDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "CoreText.h"
#include "FieldRow.h"
#include "FieldRowEditing.h"
#include "platform/Win1251.h"

FieldGridDelegate::FieldGridDelegate(QPixmap check, ErrorHandler onError, QObject* parent)
    : QStyledItemDelegate(parent), check_(std::move(check)), onError_(std::move(onError)) {}

void FieldGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // Any text at all shows the picture, not only "+"; the text lies under it.
    if (index.column() == velkar::colCheck && !index.data().toString().isEmpty())
        painter->drawPixmap(option.rect.topLeft(), check_);
}

void FieldGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        std::string problem;
        try {
            std::string text = ToCore(edit->text());
            if (index.column() == velkar::colSize)
                problem = velkar::FieldSizeProblem(text);
        } catch (const velkar::EncodingError& e) {
            problem = e.what();
        }
        if (!problem.empty()) {
            if (onError_)
                onError_(problem);
            return; // the cell keeps its old text
        }
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool FieldGridDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier))
            return false;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
