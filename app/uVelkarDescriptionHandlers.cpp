// The Description page's handlers: alias and directory modes, the table
// list, and the buttons that describe tables, start descriptions and create
// tables. (Its controls are built in uVelkarPageDescription.cpp.)
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include "AddAllProgress.h"
#include "CoreText.h"
#include "DescriptionError.h"
#include "DirectoryEdit.h"
#include "EngineSession.h"
#include "LoginBox.h"
#include "PausingPrompter.h"
#include "uVelkar.h"
#include "usecases/CreateTable.h"
#include "usecases/DescribeTables.h"
#include "usecases/NewDescriptions.h"
#include "usecases/TableLists.h"

namespace {

void FillList(QListWidget* list, const std::vector<std::string>& names) {
    list->clear();
    for (const std::string& name : names)
        list->addItem(FromCore(name));
}

// Add All goes on after a table that fails; what it could not do, and what
// the descriptions it wrote leave out, is said once at the end, so that no
// failure passes for success and a folder of old tables is not a box per table.
void ReportAddAllProblems(const velkar::AddAllResult& result, velkar::Prompter& prompter) {
    std::string text;
    auto add = [&](const char* heading, const std::vector<std::string>& lines) {
        if (lines.empty())
            return;
        text += (text.empty() ? "" : "\n\n") + std::string(heading);
        for (const auto& line : lines)
            text += "\n" + line;
    };
    add("Some tables were not described:", velkar::AddAllProblemLines(result));
    add("Some descriptions leave something out:", result.warnings);
    if (!text.empty())
        prompter.Message(text, velkar::PromptIcon::Warning);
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

// The code page for tables that declare none: the folder's choice in
// directory mode; in alias mode the alias's own (nullopt).
std::optional<unsigned> ChosenCodePage(const QRadioButton* alias, const QComboBox* codePages) {
    if (alias->isChecked())
        return std::nullopt;
    return codePages->currentData().toUInt();
}

} // namespace

std::filesystem::path TForm1::AliasFilePath() const {
    // Never "aliases.ini" of whatever folder the program was started in.
    if (programDirectory_.empty())
        throw velkar::DescriptionError(noDataFolder_);
    return programDirectory_ / "aliases.ini";
}

velkar::Session& TForm1::session() {
    if (!session_) {
        auto engine = std::make_unique<velkar::EngineSession>(AliasFilePath());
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
    QSignalBlocker block(cbxDatabaseAliases);
    cbxDatabaseAliases->clear();
    for (const std::string& name : velkar::ListDatabaseNames(session()))
        cbxDatabaseAliases->addItem(FromCore(name));
    cbxDatabaseAliases->setCurrentIndex(-1);
    cbxDatabaseAliases->clearEditText();
}

void TForm1::ListTables(const QString& databaseName, bool quiet) {
    cbxAliasTables->clear();
    lblAliasTablesError->clear();
    lblAliasTablesError->hide();
    try {
        std::vector<std::string> leftOut;
        FillList(cbxAliasTables, velkar::ListTableNames(session(), ToCore(databaseName), leftOut));
        // A file that cannot be a table is named under the list, not in a box.
        QStringList shown;
        for (const auto& line : leftOut)
            shown << FromUtf8(line);
        lblAliasTablesError->setText(shown.join('\n'));
        lblAliasTablesError->setVisible(!shown.isEmpty());
    } catch (const std::exception& e) {
        if (!quiet)
            throw;
        // A partly typed alias or path is no reason for a modal box: the
        // list stays empty and says why underneath.
        // A path has no blanks to wrap at: it may wrap after each separator.
        lblAliasTablesError->setText(FromUtf8(e.what()).replace('/', QStringLiteral("/\u200B")));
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
    cbxCodePage->setEnabled(!alias);
    if (diredtDatabaseName->isEnabled())
        diredtDatabaseNameChange();
    else
        cbxDatabaseAliasesChange();
}

void TForm1::btnAddClick() {
    std::string table = SelectedName(cbxAliasTables).value_or(std::string());
    session().SetUndeclaredCodePage(ChosenCodePage(rbtnAlias, cbxCodePage));
    FillList(cbxINITableNames, velkar::AddTableDescription(session(), DescriptionFilePath, DatabaseNameText(),
                                                           table, prompter()));
}

void TForm1::btnAddAllClick() {
    std::vector<std::string> tables = ListNames(cbxAliasTables);
    AddAllProgress progress(this, int(tables.size()));
    // A question between two tables is asked with the progress dialog put aside.
    auto pause = [&] { progress.Pause(); };
    auto resume = [&] { progress.Resume(); };
    PausingPrompter asking(prompter(), pause, resume);
    session().SetUndeclaredCodePage(ChosenCodePage(rbtnAlias, cbxCodePage));
    auto step = [&](int done, int total) {
        if (done < total)
            cbxAliasTables->setCurrentRow(done);
        return progress.Step(done);
    };
    velkar::AddAllResult result = velkar::AddAllTableDescriptions(session(), DescriptionFilePath,
                                                                  DatabaseNameText(), tables, asking, step);
    FillList(cbxINITableNames, result.descriptionList);
    ReportAddAllProblems(result, prompter());
}

void TForm1::btnAddNamesClick() {
    FillList(cbxINITableNames, velkar::AddTableNames(DescriptionFilePath, ListNames(cbxAliasTables),
                                                     session().SqlNames(DatabaseNameText()).has_value()));
}

void TForm1::btnNewClick() {
    std::string name;
    auto list = velkar::AddNewDescription(DescriptionFilePath, prompter(), &name);
    if (!list)
        return;
    FillList(cbxINITableNames, *list);
    // The new description is selected and scrolled into view.
    if (QListWidgetItem* item = cbxINITableNames->findItems(FromCore(name), Qt::MatchExactly).value(0)) {
        cbxINITableNames->setCurrentItem(item);
        cbxINITableNames->scrollToItem(item);
    }
}

void TForm1::btnCreateTableClick() {
    // The table goes where the page lists tables, never into whatever folder
    // the program was started from: an empty box chooses nothing.
    bool alias = rbtnAlias->isChecked();
    if (SelectedName(cbxINITableNames) &&
        (alias ? cbxDatabaseAliases->currentText() : diredtDatabaseName->text()).isEmpty()) {
        prompter().Message(alias ? "Choose the alias to create the table in"
                                 : "Choose the directory to create the table in");
        return;
    }
    if (velkar::CreateSelectedTable(session(), DescriptionFilePath, SelectedName(cbxINITableNames), alias,
                                    ToCore(cbxDatabaseAliases->currentText()),
                                    ToCore(diredtDatabaseName->text()), prompter()))
        ListTables(alias ? cbxDatabaseAliases->currentText() : diredtDatabaseName->text(), true);
}
