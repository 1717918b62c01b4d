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
    // Sizes the window to its picture, as far as the screen allows (scroll
    // bars show the rest), and places it beside the wizard, on the side
    // with more room, so that it does not cover the wizard's buttons.
    void PlaceBeside(const QWidget* wizard);

    QLabel* imgPreview = nullptr;
    QLabel* lblPreviewNotes = nullptr;

protected:
    // Escape closes the preview, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QScrollArea* area_ = nullptr;
};
