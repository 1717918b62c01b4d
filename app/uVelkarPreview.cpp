// The preview of the form being generated: the "Preview" buttons of the
// Labels and Finish pages open it, and it is drawn again whenever a choice
// that shapes the form changes. The form is generated in memory: no file is
// written and nothing is asked.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "FieldGrid.h"
#include "FormPreviewWindow.h"
#include "GeneratedFormPreview.h"
#include "GenerationRequest.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

QPushButton* TForm1::MakePreviewButton(QWidget* page, const char* name) {
    auto* button = MakeButton(page, name, "&Preview", "Show the form as it will be generated");
    connect(button, &QPushButton::clicked, this, [this] { Guard([this] { btnPreviewClick(); }); });
    return button;
}

void TForm1::btnPreviewClick() {
    bool opening = !frmPreview || !frmPreview->isVisible();
    if (!frmPreview)
        frmPreview = new FormPreviewWindow(this);
    frmPreview->show();
    frmPreview->raise();
    RefreshPreview();
    if (opening)
        frmPreview->PlaceBeside(this);
}

void TForm1::RefreshPreview() {
    if (!frmPreview || !frmPreview->isVisible())
        return;
    // A choice the generator would refuse is shown in the window, not in a
    // box: the preview follows typing and must not interrupt it.
    try {
        velkar::preview::PreviewPicture picture = velkar::preview::DrawGeneratedForm(ReadGenerationRequest());
        QStringList notes;
        for (const std::string& note : picture.notes)
            notes << QString::fromStdString(note);
        frmPreview->ShowPicture(picture.image, notes);
    } catch (const std::exception& e) {
        frmPreview->ShowProblem(QString::fromUtf8(e.what()));
    }
}

// Changes come in bursts (loading a field list sets every cell): they are
// gathered and drawn once when the wizard is idle again.
void TForm1::ConnectPreviewHandlers() {
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(0);
    connect(previewTimer_, &QTimer::timeout, this, [this] { RefreshPreview(); });
    // The changes only start the timer (RefreshPreview does nothing while the
    // preview is closed): the grid still signals while the window is being
    // destroyed, when the window's own members must no longer be touched.
    QTimer* timer = previewTimer_;
    auto changed = [timer] { timer->start(); };
    for (QRadioButton* r :
         {rbtnUseTable, rbtnUseQuery, rbtnUseFIBplus, rbtnUseIBXQuery, rbtnUseIBXdataset, rbtnSimpleForm,
          rbtnMasterForm, rbtnEditForm, rbtnSideBySide, rbtnVert, rbtnInGrid, rbtnFormOnly, rbtnDataModule})
        connect(r, &QRadioButton::toggled, timer, changed);
    for (QLineEdit* e : {edtFormName, edtTableName, edtDatasourceName, edtDetailName, edtLookupName,
                         edtAliasName, edtModuleName})
        connect(e, &QLineEdit::textChanged, timer, changed);
    connect(fieldGrid_, &FieldGrid::rowsChanged, timer, changed);
}
