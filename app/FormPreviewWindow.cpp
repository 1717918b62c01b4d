#include "FormPreviewWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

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

void FormPreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormPreviewWindow::ShowPicture(const QImage& picture, const QStringList& notes) {
    imgPreview->setPixmap(QPixmap::fromImage(picture));
    lblPreviewNotes->setText(notes.join('\n'));
    lblPreviewNotes->setStyleSheet({});
}

void FormPreviewWindow::PlaceBeside(const QWidget* wizard) {
    QRect screen = wizard->screen()->availableGeometry();
    QSize picture = imgPreview->pixmap().isNull() ? QSize(300, 200) : imgPreview->pixmap().size();
    // The frame of the scroll area, the layout's margins and the notes under it.
    QSize extra = size() - area_->viewport()->size();
    QSize want = (picture + extra).boundedTo(screen.size() - QSize(16, 48)); // room for the title bar
    resize(want);
    QRect beside = wizard->frameGeometry();
    int right = screen.right() - beside.right();
    int left = beside.left() - screen.left();
    int x = right >= left ? beside.right() + 1 : beside.left() - want.width();
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() - want.width()));
    int y = std::clamp(beside.top(), screen.top(), std::max(screen.top(), screen.bottom() - want.height()));
    move(x, y);
}

void FormPreviewWindow::ShowProblem(const QString& text) {
    imgPreview->clear();
    imgPreview->setText("No preview");
    lblPreviewNotes->setText(text);
    lblPreviewNotes->setStyleSheet("color: #800000");
}
