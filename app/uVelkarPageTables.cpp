// The Tables page: main, detail and lookup table; the form kind.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "WizardWidgets.h"
#include "uVelkar.h"

namespace {

// A combo box with free text and a drop-down list.
QComboBox* MakeTableBox(QWidget* parent, const char* name) {
    auto* box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    // Text typed and confirmed with Enter stays in the edit part without becoming a list entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFont(ControlFont());
    // With the size policy set below, the box's preferred width comes from these 16 characters and
    // not from its longest item.
    box->setMinimumContentsLength(16);
    // A long table name scrolls inside the box instead of widening the window.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

} // namespace

// Creates the table boxes empty: LeavePage copies the description list into all three when the
// user goes Next from the description page, keeping any text already typed. It reads them again on
// leaving this page, and refuses to go on without a main table, or without a detail or lookup
// table when the matching option is checked.
QWidget* TForm1::BuildTablesPage() {
    auto* page = Named(new QWidget, "Tables");
    auto* layout = new QVBoxLayout(page);
    Label8 = MakeHeading(page, "Label8", "Choose tables to use with the form");
    layout->addWidget(Label8);

    auto* grid = new QGridLayout;
    Label11 = MakeLabel(page, "Label11", "&Table Name");
    cbxTableName = MakeTableBox(page, "cbxTableName");
    lblDetailName = MakeLabel(page, "lblDetailName", "&Detail Table");
    cbxDetailName = MakeTableBox(page, "cbxDetailName");
    lblLookupName = MakeLabel(page, "lblLookupName", "&Lookup Table");
    cbxLookupName = MakeTableBox(page, "cbxLookupName");
    cbxLookupFields = Named(new QCheckBox("&Use Lookup Fields", page), "cbxLookupFields");
    // Each box is reached by its label's accelerator.
    Label11->setBuddy(cbxTableName);
    lblDetailName->setBuddy(cbxDetailName);
    lblLookupName->setBuddy(cbxLookupName);
    grid->addWidget(Label11, 0, 0);
    grid->addWidget(cbxTableName, 0, 1);
    grid->addWidget(lblDetailName, 1, 0);
    grid->addWidget(cbxDetailName, 1, 1);
    grid->addWidget(lblLookupName, 2, 0);
    grid->addWidget(cbxLookupName, 2, 1);
    // The key box shares the check box's line: the page keeps its height.
    lblLookupKey = MakeLabel(page, "lblLookupKey", "Lookup &key");
    edtLookupKey = Named(new QLineEdit(page), "edtLookupKey");
    edtLookupKey->setFont(ControlFont());
    edtLookupKey->setToolTip("The lookup table's key field; empty: the first field of its primary index");
    lblLookupKey->setBuddy(edtLookupKey);
    auto* lookupLine = new QHBoxLayout;
    lookupLine->setContentsMargins(0, 0, 0, 0);
    lookupLine->addWidget(cbxLookupFields);
    lookupLine->addWidget(lblLookupKey);
    lookupLine->addWidget(edtLookupKey, 1);
    // Row 3 uses column 1 alone, so the check box lines up under the table boxes and the label
    // column stays empty beside it.
    grid->addLayout(lookupLine, 3, 1);
    lblLinkFields = MakeLabel(page, "lblLinkFields", "L&ink fields");
    edtLinkFields = Named(new QLineEdit(page), "edtLinkFields");
    edtLinkFields->setFont(ControlFont());
    edtLinkFields->setToolTip(
        "Detail field = master field, separated by \";\"; a master/detail form needs one");
    lblLinkFields->setBuddy(edtLinkFields);
    grid->addWidget(lblLinkFields, 4, 0);
    grid->addWidget(edtLinkFields, 4, 1);
    // Spare width goes to the edit column, while the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // This start state matches the unchecked lookup box and the simple form checked below. The
    // main table box stays enabled because every form kind needs it.
    for (QWidget* w : std::initializer_list<QWidget*>{lblDetailName, cbxDetailName, lblLookupName,
                                                      cbxLookupName, lblLookupKey, edtLookupKey})
        w->setEnabled(false);
    // Shown and enabled with the master/detail form kind (rbtnMasterFormClick).
    for (QWidget* w : std::initializer_list<QWidget*>{lblLinkFields, edtLinkFields}) {
        w->setEnabled(false);
        // A hidden widget takes no space in the grid, so row 4 collapses until the master/detail
        // kind is chosen.
        w->setVisible(false);
    }

    gbxFormOptions = Named(new QGroupBox("Form Options", page), "gbxFormOptions");
    auto* group = new QVBoxLayout(gbxFormOptions);
    // The three radio buttons exclude one another because they share the group box as parent.
    // LeavePage asks rbtnMasterForm whether a detail table is required, and LoadFieldList passes
    // on the state of rbtnEditForm, so changing that choice makes the grid load again.
    rbtnSimpleForm = MakeRadio(gbxFormOptions, "rbtnSimpleForm", "Create a &simple form", true);
    rbtnMasterForm = MakeRadio(gbxFormOptions, "rbtnMasterForm", "Create a &master/detail form");
    rbtnEditForm = MakeRadio(gbxFormOptions, "rbtnEditForm", "Create a form for &record editing");
    for (auto* radio : {rbtnSimpleForm, rbtnMasterForm, rbtnEditForm})
        group->addWidget(radio);
    layout->addWidget(gbxFormOptions);
    layout->addStretch(1);
    return page;
}
