// The Finish page: component names and generation.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "WizardWidgets.h"
#include "uVelkar.h"

namespace {

// Builds the page in two columns: on the left the names that go into the form, with the output
// folder and the list of written files under them; on the right the kind of generation, the
// preview and the generate button. The edits are filled elsewhere: LoadFieldList sets the alias,
// and LeavePage sets the others except the module name. Going Next from the Fields page overwrites
// the form, table and datasource names, so earlier typing there is lost.
QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setFont(ControlFont());
    return edit;
}

} // namespace

QWidget* TForm1::BuildFinishPage() {
    auto* page = Named(new QWidget, "Finish");
    auto* layout = new QHBoxLayout(page);

    auto* names = new QGridLayout;
    struct Pair {
        QLabel** label;
        const char* labelName;
        const char* caption;
        QLineEdit** edit;
        const char* editName;
    };
    // Each entry holds the addresses of two member pointers, so the loop below both creates the
    // widgets and stores them in the form's members. Array order is the order on screen.
    const Pair pairs[] = {
        {&Label14, "Label14", "&Form Name", &edtFormName, "edtFormName"},
        {&Label15, "Label15", "&Table Name", &edtTableName, "edtTableName"},
        {&Label16, "Label16", "Data&source Name", &edtDatasourceName, "edtDatasourceName"},
        {&lblDetailName2, "lblDetailName2", "&Detail Table Name", &edtDetailName, "edtDetailName"},
        {&lblLookupName2, "lblLookupName2", "&Lookup Table Name", &edtLookupName, "edtLookupName"},
        {&Label18, "Label18", "&Alias", &edtAliasName, "edtAliasName"},
        {&lblModuleName, "lblModuleName", "Mod&ule Name", &edtModuleName, "edtModuleName"},
    };
    int row = 0;
    for (const Pair& pair : pairs) {
        *pair.label = MakeLabel(page, pair.labelName, pair.caption);
        *pair.edit = MakeEdit(page, pair.editName);
        (*pair.label)->setBuddy(*pair.edit);
        names->addWidget(*pair.label, row, 0);
        names->addWidget(*pair.edit, row, 1);
        ++row;
    }
    // The seven pairs fill rows 0 to 6, so the output folder gets row 7 and the written files row
    // 8, across both columns.
    BuildOutputFolder(page, names, row++);
    names->addWidget(BuildWrittenFiles(page), row++, 0, 1, 2);
    // Row 9 is empty and takes the spare height, which keeps the rows above packed at the top.
    names->setRowStretch(row, 1);
    edtModuleName->setText("Module1");
    // Disabled edits still accept setText, so LeavePage can fill the detail and lookup names while
    // the user cannot type there.
    for (QWidget* w : std::initializer_list<QWidget*>{lblDetailName2, edtDetailName, lblLookupName2,
                                                      edtLookupName, lblModuleName, edtModuleName})
        w->setEnabled(false);
    layout->addLayout(names, 1);

    auto* side = new QVBoxLayout;
    gbxGeneration = Named(new QGroupBox("Form Generation", page), "gbxGeneration");
    auto* group = new QVBoxLayout(gbxGeneration);
    rbtnFormOnly = MakeRadio(gbxGeneration, "rbtnFormOnly", "Form &Only", true);
    rbtnDataModule = MakeRadio(gbxGeneration, "rbtnDataModule", "Form and Data&Module");
    group->addWidget(rbtnFormOnly);
    group->addWidget(rbtnDataModule);
    side->addWidget(gbxGeneration);
    chkMainForm = Named(new QCheckBox("Generate a ma&in form", page), "chkMainForm");
    chkMainForm->setEnabled(false);
    side->addWidget(chkMainForm);
    side->addStretch(1);
    side->addWidget(btnPreviewFinish = MakePreviewButton(page, "btnPreviewFinish"));
    btnCreateForm = MakeButton(page, "btnCreateForm", "&Generate Form", "Generate Form from String Grid");
    side->addWidget(btnCreateForm);
    layout->addLayout(side);
    return page;
}
