#include "DirectoryEdit.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QStyle>

DirectoryEdit::DirectoryEdit(QWidget* parent) : QLineEdit(parent) {
    browse_ = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse_->setObjectName("browse");
    browse_->setToolTip(tr("Browse"));
    connect(browse_, &QAction::triggered, this, &DirectoryEdit::Browse);
}

void DirectoryEdit::Browse() {
    QString chosen = QFileDialog::getExistingDirectory(window(), QString(), text());
    if (chosen.isEmpty())
        return;
    // Directories are shown with their trailing separator, as the program's own.
    if (!chosen.endsWith(QDir::separator()))
        chosen += QDir::separator();
    setText(chosen);
}
