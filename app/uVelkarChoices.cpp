// The choices the wizard remembers between runs: restored at start as far as
// what they name still exists, saved when the window closes and after each
// generation.
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>

#include "CoreText.h"
#include "DescriptionList.h"
#include "DirectoryEdit.h"
#include "FileNameEdit.h"
#include "RememberedChoices.h"
#include "uVelkar.h"

namespace {

// Radio groups are remembered by the object name of the checked button.
QString Checked(std::initializer_list<QRadioButton*> group) {
    for (QRadioButton* radio : group)
        if (radio->isChecked())
            return radio->objectName();
    return {};
}

void Check(std::initializer_list<QRadioButton*> group, const QString& name) {
    for (QRadioButton* radio : group)
        if (radio->objectName() == name)
            radio->setChecked(true);
}

bool IsFile(const QString& path) {
    std::error_code ec;
    return !path.isEmpty() && std::filesystem::is_regular_file(PathFromText(path), ec);
}

bool IsFolder(const QString& path) {
    std::error_code ec;
    return !path.isEmpty() && std::filesystem::is_directory(PathFromText(path), ec);
}

} // namespace

void TForm1::SayOfChoicesOnce(const std::string& trouble) {
    // A file that cannot be used stays so for the whole run: one word is enough.
    if (trouble.empty() || choicesTroubleShown_)
        return;
    choicesTroubleShown_ = true;
    prompter().Message(trouble, velkar::PromptIcon::Warning);
}

void TForm1::SaveChoices() {
    RememberedChoices choices;
    // Keys the wizard does not set stay as they were.
    SayOfChoicesOnce(choices.Load());
    QSettings& s = choices.Values();
    s.setValue("DescriptionFile", edtINIfile->text());
    s.setValue("DatabaseMode", Checked({rbtnAlias, rbtnDirectory}));
    s.setValue("Alias", cbxDatabaseAliases->currentText());
    s.setValue("Directory", diredtDatabaseName->text());
    s.setValue("DatasetKind",
               Checked({rbtnUseTable, rbtnUseQuery, rbtnUseFIBplus, rbtnUseIBXQuery, rbtnUseIBXdataset}));
    s.setValue("Target", Checked({rbtnDelphi, rbtnLazarus}));
    s.setValue("Table", cbxTableName->currentText());
    s.setValue("FormKind", Checked({rbtnSimpleForm, rbtnMasterForm, rbtnEditForm}));
    s.setValue("DetailTable", cbxDetailName->currentText());
    s.setValue("LinkFields", edtLinkFields->text());
    s.setValue("UseLookup", cbxLookupFields->isChecked());
    s.setValue("LookupTable", cbxLookupName->currentText());
    s.setValue("Layout", Checked({rbtnSideBySide, rbtnVert, rbtnInGrid}));
    s.setValue("Generation", Checked({rbtnFormOnly, rbtnDataModule}));
    s.setValue("ModuleName", edtModuleName->text());
    s.setValue("OutputFolder", edtOutputFolder->text());
    SayOfChoicesOnce(choices.Save());
}

void TForm1::RestoreChoices() {
    RememberedChoices choices;
    SayOfChoicesOnce(choices.Load());
    const QSettings& s = choices.Values();
    // Each choice comes back only while what it names is still there; the
    // others keep their start values, without a word.
    if (QString file = s.value("DescriptionFile").toString(); IsFile(file))
        edtINIfile->setText(file);
    if (QString folder = s.value("Directory").toString(); IsFolder(folder))
        diredtDatabaseName->setText(folder);
    // The alias is listed only when it is the mode: listing a server alias
    // may ask for a password.
    if (QString alias = s.value("Alias").toString(); cbxDatabaseAliases->findText(alias) >= 0) {
        {
            QSignalBlocker quiet(cbxDatabaseAliases);
            cbxDatabaseAliases->setEditText(alias);
        }
        Check({rbtnAlias, rbtnDirectory}, s.value("DatabaseMode").toString());
    }
    Check({rbtnUseTable, rbtnUseQuery, rbtnUseFIBplus, rbtnUseIBXQuery, rbtnUseIBXdataset},
          s.value("DatasetKind").toString());
    Check({rbtnDelphi, rbtnLazarus}, s.value("Target").toString());
    Check({rbtnSimpleForm, rbtnMasterForm, rbtnEditForm}, s.value("FormKind").toString());
    Check({rbtnSideBySide, rbtnVert, rbtnInGrid}, s.value("Layout").toString());
    Check({rbtnFormOnly, rbtnDataModule}, s.value("Generation").toString());
    // A table no longer described is not brought back: the wizard starts on
    // the first one described.
    auto described = [this](const QString& name) {
        return !name.isEmpty() && !cbxINITableNames->findItems(name, Qt::MatchExactly).isEmpty();
    };
    if (QString table = s.value("Table").toString(); described(table))
        cbxTableName->setEditText(table);
    else if (!table.isEmpty() && cbxINITableNames->count() > 0)
        cbxTableName->setEditText(cbxINITableNames->item(0)->text());
    if (QString detail = s.value("DetailTable").toString(); described(detail)) {
        cbxDetailName->setEditText(detail);
        edtLinkFields->setText(s.value("LinkFields").toString());
    }
    if (QString lookup = s.value("LookupTable").toString(); described(lookup)) {
        cbxLookupName->setEditText(lookup);
        cbxLookupFields->setChecked(s.value("UseLookup").toBool());
    }
    if (QString folder = s.value("OutputFolder").toString(); IsFolder(folder))
        edtOutputFolder->setText(folder);
    if (QString module = s.value("ModuleName").toString(); !module.isEmpty())
        edtModuleName->setText(module);
}
