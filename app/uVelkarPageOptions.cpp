// The Options page: the dataset kind.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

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
    rbtnUseTable = MakeRadio(gbxDatasetOptions, "rbtnUseTable", "Create a form using &Table objects", true);
    rbtnUseQuery = MakeRadio(gbxDatasetOptions, "rbtnUseQuery", "Create a form using &Query objects");
    rbtnUseFIBplus = MakeRadio(gbxDatasetOptions, "rbtnUseFIBplus", "Create a form using &FIB+ Dataset");
    rbtnUseIBXQuery = MakeRadio(gbxDatasetOptions, "rbtnUseIBXQuery", "Create a form using &IBX Query");
    rbtnUseIBXdataset = MakeRadio(gbxDatasetOptions, "rbtnUseIBXdataset", "Create a form using IBX &Dataset");
    for (auto* radio : {rbtnUseTable, rbtnUseQuery, rbtnUseFIBplus, rbtnUseIBXQuery, rbtnUseIBXdataset})
        group->addWidget(radio);
    layout->addWidget(gbxDatasetOptions);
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
