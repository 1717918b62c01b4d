#include "FormPreviewWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "WizardWidgets.h"

FormPreviewWindow::FormPreviewWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("frmPreview");
    setWindowTitle("Form Preview");
    auto* layout = new QVBoxLayout(this);
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignCenter);
    imgPreview = Named(new QLabel, "imgPreview");
    imgPreview->setAlignment(Qt::AlignCenter);
    area_->setWidget(imgPreview);
    area_->setWidgetResizable(true);
    layout->addWidget(area_, 1);
    lblPreviewNotes = Named(new QLabel(this), "lblPreviewNotes");
    lblPreviewNotes->setWordWrap(true);
    layout->addWidget(lblPreviewNotes);
    resize(440, 420);
}

void FormPreviewWindow::ShowPicture(const QImage& picture, const QStringList& notes) {
    imgPreview->setPixmap(QPixmap::fromImage(picture));
    lblPreviewNotes->setText(notes.join('\n'));
    lblPreviewNotes->setStyleSheet({});
}

void FormPreviewWindow::ShowProblem(const QString& text) {
    imgPreview->clear();
    imgPreview->setText("No preview");
    lblPreviewNotes->setText(text);
    lblPreviewNotes->setStyleSheet("color: #800000");
}
