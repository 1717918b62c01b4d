#include "FileNameEdit.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

FileNameEdit::FileNameEdit(QWidget* parent) : QLineEdit(parent) {
    browse_ = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse_->setObjectName("browse");
    browse_->setToolTip(tr("Browse"));
    connect(browse_, &QAction::triggered, this, &FileNameEdit::Browse);
}

void FileNameEdit::ConfigureDialog(QFileDialog& dialog) const {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("ini");
    dialog.setNameFilters({QString::fromUtf8("INI файлы (*.ini)"), QString::fromUtf8("Все файлы (*)")});
    QFileInfo current(text());
    if (!text().isEmpty()) {
        dialog.setDirectory(current.absolutePath());
        dialog.selectFile(current.fileName());
    }
}

void FileNameEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void FileNameEdit::Browse() {
    QFileDialog dialog(window());
    ConfigureDialog(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        setText(dialog.selectedFiles().first());
}
