#pragma once
#include <QImage>
#include <QStringList>
#include <QWidget>

class QLabel;
class QScrollArea;

// The window that shows the preview of the form being generated: the
// picture, and under it the notes of the drawing or why there is no picture.
class FormPreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit FormPreviewWindow(QWidget* parent = nullptr);

    void ShowPicture(const QImage& picture, const QStringList& notes);
    // No picture: the reason instead (a Size that is not a number...).
    void ShowProblem(const QString& text);

    QLabel* imgPreview = nullptr;
    QLabel* lblPreviewNotes = nullptr;

private:
    QScrollArea* area_ = nullptr;
};
