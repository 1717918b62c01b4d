#pragma once
#include <QLineEdit>

class QFileDialog;

// An edit for a file name with a browse button that opens a file-open
// dialog; a double-click on the edit is reported as a signal.
class FileNameEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit FileNameEdit(QWidget* parent = nullptr);

    // The dialog the browse button opens: default extension "ini", the
    // filters INI files and all files.
    void ConfigureDialog(QFileDialog& dialog) const;
    QAction* browseAction() const { return browse_; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Browse();
    QAction* browse_;
};
