// The Description page: alias and directory modes, the table list, and the
// buttons that describe tables, start descriptions and create tables.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "CoreText.h"
#include "DirectoryEdit.h"
#include "uVelkar.h"

std::string TForm1::DatabaseNameText() const {
    return ToCore(rbtnAlias->isChecked() ? cbxDatabaseAliases->currentText() : diredtDatabaseName->text());
}

void TForm1::FillAliasBox() {}

void TForm1::ListTables(const QString&, bool) {
    cbxAliasTables->clear();
}

void TForm1::cbxDatabaseAliasesChange() {
    ListTables(cbxDatabaseAliases->currentText(), true);
}

void TForm1::diredtDatabaseNameChange() {
    ListTables(diredtDatabaseName->text(), true);
}

void TForm1::rbtnAliasClick() {
    bool alias = rbtnAlias->isChecked();
    cbxDatabaseAliases->setEnabled(alias);
    diredtDatabaseName->setEnabled(!alias);
    if (diredtDatabaseName->isEnabled())
        diredtDatabaseNameChange();
    else
        cbxDatabaseAliasesChange();
}

void TForm1::btnAddClick() {}
void TForm1::btnAddAllClick() {}
void TForm1::btnAddNamesClick() {}
void TForm1::btnNewClick() {}
void TForm1::btnCreateTableClick() {}
