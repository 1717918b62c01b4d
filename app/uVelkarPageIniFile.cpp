// The INIfile page: the choice of the description file.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "FileNameEdit.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

// Builds the page with a heading and one row, the file name edit and its create button, kept at
// the top by a stretch. LeavePage refuses to go on from here while edtINIfile is empty.
QWidget* TForm1::BuildIniFilePage() {
    auto* page = Named(new QWidget, "INIfile");
    auto* layout = new QVBoxLayout(page);
    Label10 = MakeHeading(page, "Label10", "Choose an INI file with table descriptions");
    layout->addWidget(Label10);

    auto* row = new QHBoxLayout;
    edtINIfile = Named(new FileNameEdit(page), "edtINIfile");
    edtINIfile->setFont(ControlFont());
    row->addWidget(edtINIfile, 1);
    btnCreateINIfile = MakeButton(page, "btnCreateINIfile", "C&reate ", "Create new INI file");
    row->addWidget(btnCreateINIfile);
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}
