// The Description page: alias and directory modes, the table list, and the
// buttons that describe tables, start descriptions and create tables.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSignalBlocker>

#include "CoreText.h"
#include "DirectoryEdit.h"
#include "EngineSession.h"
#include "LoginBox.h"
#include "TableCreator.h"
#include "TableDescriber.h"
#include "TableLists.h"
#include "uVelkar.h"

namespace {

// With 10 tables or more btnAddAllClick gives its progress dialog no delay; with 9 it still waits
// 500 ms.
constexpr std::size_t kManyTables = 10;

void FillList(QListWidget* list, const std::vector<std::string>& names) {
    list->clear();
    for (const std::string& name : names)
        list->addItem(FromCore(name));
}

std::vector<std::string> ListNames(const QListWidget* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i)
        names.push_back(ToCore(list->item(i)->text()));
    return names;
}

// The text of the selected entry; empty when nothing is selected.
std::optional<std::string> SelectedName(const QListWidget* list) {
    QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return ToCore(selected.first()->text());
}

} // namespace

// The session is built on the first call and the same one is returned afterwards. The engine gets
// a plain pointer to the login box, so loginBox_ has to stay alive while the session can still ask
// for a login. session_ is set last: if an earlier step throws, it stays null and the next call
// starts over.
velkar::Session& TForm1::session() {
    if (!session_) {
        auto engine = std::make_unique<velkar::EngineSession>(programDirectory_ / "aliases.ini");
        loginBox_ = std::make_unique<LoginBox>(this);
        engine->SetLoginProvider(loginBox_.get());
        session_ = std::move(engine);
    }
    return *session_;
}

std::string TForm1::DatabaseNameText() const {
    return velkar::DatabaseNameForListing(rbtnAlias->isChecked(), ToCore(cbxDatabaseAliases->currentText()),
                                          ToCore(diredtDatabaseName->text()));
}

void TForm1::FillAliasBox() {
    // Adding the first item to an empty combo box makes that item current and signals a change.
    // The block lasts to the end of the method, so the two resets below are silent as well.
    QSignalBlocker block(cbxDatabaseAliases);
    cbxDatabaseAliases->clear();
    for (const std::string& name : velkar::ListDatabaseNames(session()))
        cbxDatabaseAliases->addItem(FromCore(name));
    // Undoes that automatic choice, so the box opens with no alias picked and no text.
    cbxDatabaseAliases->setCurrentIndex(-1);
    cbxDatabaseAliases->clearEditText();
}

void TForm1::ListTables(const QString& databaseName, bool quiet) {
    // Cleared before the query, so a failure never leaves another database's tables on show. When
    // quiet is false the exception goes on to the caller, with the list already empty and the
    // error label hidden.
    cbxAliasTables->clear();
    lblAliasTablesError->clear();
    lblAliasTablesError->hide();
    try {
        FillList(cbxAliasTables, velkar::ListTableNames(session(), ToCore(databaseName)));
    } catch (const std::exception& e) {
        if (!quiet)
            throw;
        // A partly typed alias or path is no reason for a modal box: the
        // list stays empty and says why underneath.
        lblAliasTablesError->setText(FromUtf8(e.what()));
        lblAliasTablesError->show();
    }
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
    // Refills the table list from the input that was just enabled, so the list follows the mode at
    // once and not only after the next edit.
    if (diredtDatabaseName->isEnabled())
        diredtDatabaseNameChange();
    else
        cbxDatabaseAliasesChange();
}

void TForm1::btnAddClick() {
    // With nothing selected an empty table name is passed on; the click does not stop here.
    std::string table = SelectedName(cbxAliasTables).value_or(std::string());
    FillList(cbxINITableNames, velkar::AddTableDescription(session(), DescriptionFilePath, DatabaseNameText(),
                                                           table, prompter()));
}

void TForm1::btnAddAllClick() {
    // The names are copied before the run, so tables[i] is the text that row i had at the start.
    std::vector<std::string> tables = ListNames(cbxAliasTables);
    QProgressDialog progress("Describing tables...", "Cancel", 0, int(tables.size()), this);
    progress.setObjectName("AddAllProgress");
    progress.setWindowTitle(QApplication::applicationDisplayName());
    progress.setWindowModality(Qt::WindowModal);
    // Many tables show the dialog at once; a few only when they are slow.
    progress.setMinimumDuration(tables.size() >= kManyTables ? 0 : 500);
    // done serves both as the progress value and as the row to highlight. With 3 tables, 0 to 2
    // select a row; 3 has no row, so only the bar moves, to its maximum. Returning false reports
    // that the user cancelled.
    auto step = [&](int done, int total) {
        if (done < total)
            cbxAliasTables->setCurrentRow(done);
        progress.setValue(done);
        // The work runs on the GUI thread, so events are handled here to repaint the highlight and
        // to let a click on Cancel arrive before wasCanceled is read.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    velkar::AddAllResult result = velkar::AddAllTableDescriptions(
        session(), DescriptionFilePath, DatabaseNameText(), tables, prompter(), step);
    // Closes the dialog even if the run ended before the bar reached its maximum.
    progress.reset();
    FillList(cbxINITableNames, result.descriptionList);
}

void TForm1::btnAddNamesClick() {
    // Takes every name in the table list, whatever is selected, and needs no database session.
    FillList(cbxINITableNames, velkar::AddTableNames(DescriptionFilePath, ListNames(cbxAliasTables)));
}

void TForm1::btnNewClick() {
    // An empty result leaves the description list as it stands.
    if (auto list = velkar::AddNewDescription(DescriptionFilePath, prompter()))
        FillList(cbxINITableNames, *list);
}

void TForm1::btnCreateTableClick() {
    // The selection comes from the description list here, not from the table list, and stays
    // optional, so no selection remains distinct from an empty name.
    velkar::CreateSelectedTable(session(), DescriptionFilePath, SelectedName(cbxINITableNames),
                                rbtnAlias->isChecked(), ToCore(cbxDatabaseAliases->currentText()),
                                prompter());
}
