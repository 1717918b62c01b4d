// The Options page: the dataset kind and the target.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DatasetKinds.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

namespace {
// The version label's built caption; start-up appends the version number.
const char* const kVersionCredit = "Velkar, the form wizard for database applications, version ";
} // namespace

QWidget* TForm1::BuildOptionsPage() {
    auto* page = Named(new QWidget, "Options");
    auto* layout = new QVBoxLayout(page);
    Label7 = MakeHeading(page, "Label7", "What type of form do you want to create?");
    layout->addWidget(Label7);

    gbxDatasetOptions = Named(new QGroupBox("Dataset Options", page), "gbxDatasetOptions");
    auto* group = new QVBoxLayout(gbxDatasetOptions);
    // One radio button a dataset kind, in the order of the table of kinds;
    // the first is checked.
    for (const velkar::DatasetKindTraits& kind : velkar::DatasetKindTable) {
        QRadioButton* radio = MakeRadio(gbxDatasetOptions, std::string(kind.radioName).c_str(),
                                        QString::fromLatin1(kind.caption), kind.kind == velkar::dkTable);
        group->addWidget(radio);
        switch (kind.kind) { // the handlers reach the buttons by name
        case velkar::dkTable:
            rbtnUseTable = radio;
            break;
        case velkar::dkQuery:
            rbtnUseQuery = radio;
            break;
        case velkar::dkFIBplus:
            rbtnUseFIBplus = radio;
            break;
        case velkar::dkIBXQuery:
            rbtnUseIBXQuery = radio;
            break;
        case velkar::dkIBXDataset:
            rbtnUseIBXdataset = radio;
            break;
        }
    }
    layout->addWidget(gbxDatasetOptions);

    // What the files are for: Delphi, or Free Pascal's LCL (Lazarus), where
    // the form reaches its tables by itself.
    gbxTarget = Named(new QGroupBox("Target", page), "gbxTarget");
    // Side by side: the page keeps the window's height.
    auto* targets = new QHBoxLayout(gbxTarget);
    const QMargins margins = targets->contentsMargins();
    targets->setContentsMargins(margins.left(), 2, margins.right(), 2);
    rbtnDelphi = MakeRadio(gbxTarget, "rbtnDelphi", "D&elphi form (.PAS, .TXT, .DFM)", true);
    rbtnLazarus = MakeRadio(gbxTarget, "rbtnLazarus", "&Lazarus form (.pas, .lfm)", false);
    targets->addWidget(rbtnDelphi);
    targets->addWidget(rbtnLazarus);
    layout->addWidget(gbxTarget);
    layout->addStretch(1);

    lblVersion = MakeLabel(page, "lblVersion", kVersionCredit);
    QFont font = lblVersion->font();
    font.setFamilies({"Arial", "DejaVu Sans", "Sans Serif"});
    lblVersion->setFont(font);
    QPalette palette = lblVersion->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    lblVersion->setPalette(palette);
    layout->addWidget(lblVersion);
    return page;
}
