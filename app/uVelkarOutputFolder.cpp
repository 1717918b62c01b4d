// The Finish page's output folder: where "Generate Form" writes, chosen by
// typing or with Browse; it starts as the program's folder.
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CoreText.h"
#include "OutputFolder.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

// Puts a label, a line edit and a Browse button into one row of the caller's grid, and later turns
// the edit's text into the folder to write to. The edit's text is the only state: typing and
// browsing both change it, and OutputFolder reads it afresh on each call. The row must therefore
// be built before the other two methods run.
void TForm1::BuildOutputFolder(QWidget* page, QGridLayout* names, int row) {
    lblOutputFolder = MakeLabel(page, "lblOutputFolder", "Output folde&r");
    edtOutputFolder = Named(new QLineEdit(page), "edtOutputFolder");
    edtOutputFolder->setFont(ControlFont());
    edtOutputFolder->setToolTip("The folder the generated files are written to");
    edtOutputFolder->setText(TextFromPath(programDirectory_));
    lblOutputFolder->setBuddy(edtOutputFolder);
    btnBrowseOutput = MakeButton(page, "btnBrowseOutput", "Bro&wse...", "Choose the output folder");
    connect(btnBrowseOutput, &QPushButton::clicked, this,
            [this] { Guard([this] { btnBrowseOutputClick(); }); });
    auto* box = new QHBoxLayout;
    box->addWidget(edtOutputFolder, 1);
    box->addWidget(btnBrowseOutput);
    names->addWidget(lblOutputFolder, row, 0);
    names->addLayout(box, row, 1);
}

void TForm1::btnBrowseOutputClick() {
    QString chosen = QFileDialog::getExistingDirectory(this, "Output folder", edtOutputFolder->text());
    // A cancelled dialog returns an empty string, and the folder already entered is then kept.
    if (!chosen.isEmpty())
        edtOutputFolder->setText(QDir::toNativeSeparators(chosen));
}

std::filesystem::path TForm1::OutputFolder() const {
    // Blanks around the typed path are dropped before the check.
    return velkar::CheckOutputFolder(PathFromText(edtOutputFolder->text().trimmed()));
}
