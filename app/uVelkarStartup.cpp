// Start-up and close of the wizard window.
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "CoreText.h"
#include "DescriptionError.h"
#include "DescriptionList.h"
#include "DirectoryEdit.h"
#include "FieldGrid.h"
#include "FileNameEdit.h"
#include "uVelkar.h"

namespace {
const char* const kVersion = "04.07.02";
} // namespace

void TForm1::FormCreate() {
    creating_ = true;
    // A failing step is shown in the error box; the steps after it are skipped
    // and the window opens all the same.
    Guard([this] {
        lblVersion->setText(lblVersion->text() + kVersion);
        if (!noDataFolder_.empty())
            prompter().Message(noDataFolder_, velkar::PromptIcon::Error);
        DescriptionFilePath =
            programDirectory_.empty() ? std::filesystem::path() : programDirectory_ / "velkar.ini";
        FormGenerated = false;
        edtINIfile->setText(TextFromPath(DescriptionFilePath));
        // Every description line is read with special characters split
        // (velkar::WizardScanOptions), so there is no switch to turn on here.
        diredtDatabaseName->setText(programDirectory_.empty() ? QString()
                                                              : TextFromPath(programDirectory_ / ""));
        LoadDescriptionList();
        if (!programDirectory_.empty()) {
            FillAliasBox();
            // The alias box's text is empty here: this lists the current working
            // directory, as the alias box's change handler would.
            ListTables(cbxDatabaseAliases->currentText(), false);
        }
        ShowPage(0);
        fieldGrid_->ShowColumnTitles();
        RestoreChoices();
    });
    creating_ = false;
}

void TForm1::LoadDescriptionList() {
    cbxINITableNames->clear();
    // An empty path names no file: the list then holds its empty entry alone.
    if (DescriptionFilePath.empty()) {
        cbxINITableNames->addItem(QString());
        return;
    }
    try {
        for (const std::string& name : velkar::LoadDescriptionList(DescriptionFilePath))
            cbxINITableNames->addItem(FromCore(name));
        refusedDescriptionMessage_.clear();
    } catch (const velkar::DescriptionError& e) {
        // A file that is not Windows-1251 text lists nothing, and the
        // start-up goes on; every writer refuses it the same way.
        cbxINITableNames->clear();
        cbxINITableNames->addItem(QString());
        if (refusedDescriptionMessage_ != e.what())
            prompter().Message(e.what(), velkar::PromptIcon::Error);
        refusedDescriptionMessage_ = e.what();
    }
}

void TForm1::btnCloseClick() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormGenerated ||
        prompter().Confirm("Are you sure that you want to exit now?", velkar::PromptIcon::Question)) {
        SaveChoices();
        event->accept();
    } else {
        event->ignore();
    }
}
