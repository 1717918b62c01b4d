// The Description page's controls: the table list of an alias or directory,
// the description list and the buttons between them. (What they do is in
// uVelkarDescriptionHandlers.cpp.)
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DirectoryEdit.h"
#include "StoredNames.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

namespace {

// The minimum height keeps a few rows of either list visible when the window is made low.
QListWidget* MakeList(QWidget* parent, const char* name) {
    auto* list = Named(new QListWidget(parent), name);
    list->setFont(ControlFont());
    list->setMinimumHeight(60);
    return list;
}

} // namespace

// The page is created without a parent, so the caller has to take it over. The controls are
// children of the page or of RadioGroup1 and are deleted with it; the members only point at them.
// No signals are connected here.
QWidget* TForm1::BuildDescriptionPage() {
    auto* page = Named(new QWidget, "Description");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    Label12 = MakeHeading(page, "Label12", "Create or Add table descriptions to INI file");
    layout->addWidget(Label12);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Label4 = MakeLabel(page, "Label4", "&Table Names");
    cbxAliasTables = MakeList(page, "cbxAliasTables");
    lblAliasTablesError = MakeLabel(page, "lblAliasTablesError", QString());
    lblAliasTablesError->setWordWrap(true);
    // A long path must wrap inside the window, never widen it.
    lblAliasTablesError->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblAliasTablesError->setStyleSheet("color: #a00000");
    // A hidden label takes no room in the layout, so the table list has the full height until
    // ListTables shows an error.
    lblAliasTablesError->hide();
    left->addWidget(Label4);
    left->addWidget(cbxAliasTables, 1);
    left->addWidget(lblAliasTablesError);
    lists->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    // Starts the buttons a little below the top, where the columns on both sides have their
    // labels.
    buttons->addSpacing(14);
    btnAdd = MakeButton(page, "btnAdd", "&Add >>", "Create description from existing Table");
    btnAddAll = MakeButton(page, "btnAddAll", "Add A&ll >", "Create description from existing Table");
    btnAddNames = MakeButton(page, "btnAddNames", "Na&mes  >", "Add Only Table Names to INI");
    btnNew = MakeButton(page, "btnNew", "Ne&w >>", "Create New description");
    btnCreateTable =
        MakeButton(page, "btnCreateTable", "Cr&eate <<",
                   "Create Table according description from INI in the chosen Alias or Directory");
    btnReport = MakeButton(page, "btnReport", "&Report",
                           "Create Table according description from INI in current Directory");
    btnReport->setEnabled(false);
    for (QPushButton* b : {btnAdd, btnAddAll, btnAddNames, btnNew, btnCreateTable, btnReport})
        buttons->addWidget(b);
    // The stretch takes up the spare height: the buttons stay together at the top and the code
    // page box sits at the bottom of the column.
    buttons->addStretch(1);
    // Under the buttons that use it, out of the way: the code page of a
    // folder's tables that declare none (an alias sets its own in aliases.ini).
    auto* codePageLabel = MakeLabel(page, "lblCodePage", "Code &page");
    cbxCodePage = Named(new QComboBox(page), "cbxCodePage");
    // Each number is stored twice, as the text shown and as the item's data, so it can be read
    // back without parsing. The first one added becomes the current choice.
    for (unsigned codePage : velkar::OfferedCodePages())
        cbxCodePage->addItem(QString::number(codePage), codePage);
    cbxCodePage->setToolTip("Code page of the names in tables that declare none (Paradox 3.x, old dBASE)");
    cbxCodePage->setFont(ControlFont());
    codePageLabel->setBuddy(cbxCodePage);
    buttons->addWidget(codePageLabel);
    buttons->addWidget(cbxCodePage);
    lists->addLayout(buttons);

    auto* right = new QVBoxLayout;
    Label5 = MakeLabel(page, "Label5", "Table de&scriptions in INI file");
    cbxINITableNames = MakeList(page, "cbxINITableNames");
    // A buddy gives the label's marked letter its effect: Alt+T moves to the table list and Alt+S
    // to the description list.
    Label4->setBuddy(cbxAliasTables);
    Label5->setBuddy(cbxINITableNames);
    right->addWidget(Label5);
    right->addWidget(cbxINITableNames, 1);
    // Both list columns have stretch 1 and share the spare width equally, while the button column
    // between them has none and keeps its own width.
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);

    RadioGroup1 = Named(new QGroupBox("Database Name", page), "RadioGroup1");
    auto* group = new QHBoxLayout(RadioGroup1);
    group->setContentsMargins(6, 2, 6, 4);
    // The two radio buttons share RadioGroup1 as parent, so checking one unchecks the other. That
    // is why the handlers need to ask only rbtnAlias.
    rbtnAlias = MakeRadio(RadioGroup1, "rbtnAlias", "Al&ias");
    rbtnDirectory = MakeRadio(RadioGroup1, "rbtnDirectory", "&Directory", true);
    cbxDatabaseAliases = Named(new QComboBox(RadioGroup1), "cbxDatabaseAliases");
    cbxDatabaseAliases->setEditable(true);
    // A name that is not in the list can be typed, but pressing Enter does not add it, so the list
    // holds only what FillAliasBox put there.
    cbxDatabaseAliases->setInsertPolicy(QComboBox::NoInsert);
    cbxDatabaseAliases->setToolTip("Select Database Alias");
    cbxDatabaseAliases->setFont(ControlFont());
    // Matches the state that rbtnAliasClick sets while rbtnAlias is unchecked: alias box off,
    // directory edit on.
    cbxDatabaseAliases->setEnabled(false);
    // The box takes its width from a minimum length, not from its longest entry, so a long alias
    // name cannot widen the window.
    cbxDatabaseAliases->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    diredtDatabaseName = Named(new DirectoryEdit(RadioGroup1), "diredtDatabaseName");
    diredtDatabaseName->setFont(ControlFont());
    group->addWidget(rbtnAlias);
    group->addWidget(cbxDatabaseAliases, 1);
    group->addSpacing(6);
    group->addWidget(rbtnDirectory);
    // Stretch 2 against the alias box's 1: of 300 spare pixels the directory edit gets about 200,
    // as paths tend to be longer than aliases.
    group->addWidget(diredtDatabaseName, 2);
    layout->addWidget(RadioGroup1);
    return page;
}
