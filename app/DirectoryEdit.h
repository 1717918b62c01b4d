#pragma once
#include <QLineEdit>

// An edit for a directory with a browse button that opens a folder dialog.
class DirectoryEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DirectoryEdit(QWidget* parent = nullptr);
    QAction* browseAction() const { return browse_; }

private:
    void Browse();
    QAction* browse_;
};
