// Takes a picture of each page of the real wizard window, walked with its
// own buttons over a copy of a description file and a folder of tables made
// from it, and saves them as PNG files:
//   velkar-screenshots OUTPUT_FOLDER [DESCRIPTION_FILE]
// The description file defaults to velkar.ini beside the program. Nothing
// outside a temporary folder is changed.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include "DescriptionList.h"
#include "DirectoryEdit.h"
#include "EngineSession.h"
#include "ProgramDirectory.h"
#include "uVelkar.h"
#include "usecases/CreateTable.h"

namespace {

// Answers No to every question and prints what would have been shown.
class PrintingPrompter : public velkar::Prompter {
public:
    void Message(const std::string& text, velkar::PromptIcon) override {
        std::cerr << "message: " << text << "\n";
    }
    bool Confirm(const std::string& text, velkar::PromptIcon) override {
        std::cerr << "question: " << text << "\n";
        return false;
    }
    std::optional<std::string> InputText(const std::string&, const std::string&,
                                         const std::string&) override {
        return std::nullopt;
    }
};

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

bool Save(TForm1& form, const QString& folder, const char* name) {
    Settle();
    QString file = QDir(folder).filePath(name);
    if (!form.grab().save(file)) {
        std::cerr << "cannot write " << file.toStdString() << "\n";
        return false;
    }
    std::cout << file.toStdString() << "\n";
    return true;
}

// A few tables of the description file, made by the engine, so that the
// Description page lists a real folder.
void MakeTables(const std::filesystem::path& descriptionFile, const std::filesystem::path& folder) {
    std::filesystem::create_directory(folder);
    velkar::EngineSession session(folder / "aliases.ini");
    PrintingPrompter quiet;
    // Whatever the folder's storage cannot hold is left out.
    for (const std::string& table : velkar::LoadDescriptionList(descriptionFile)) {
        if (table.empty())
            continue;
        try {
            velkar::CreateTableFromDescription(session, descriptionFile, table, folder.string(), quiet);
        } catch (const std::exception& e) {
            std::cerr << "left out: " << e.what() << "\n";
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velkar");
    QApplication::setApplicationDisplayName("Velkar");
    if (argc < 2) {
        std::cerr << "usage: velkar-screenshots OUTPUT_FOLDER [DESCRIPTION_FILE]\n";
        return 2;
    }
    QString output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(output);
    std::filesystem::path source =
        argc > 2 ? std::filesystem::path(argv[2]) : velkar::DefaultDescriptionFile();
    QTemporaryDir temp;
    std::filesystem::path home = std::filesystem::path(temp.path().toStdString()) / "velkar";
    std::filesystem::create_directory(home);
    std::filesystem::copy_file(source, home / "velkar.ini");
    MakeTables(home / "velkar.ini", home / "tables");

    // The pictures show the start values, never the choices of the user
    // who takes them.
    qputenv("XDG_CONFIG_HOME", (temp.path() + "/config").toLocal8Bit());
    PrintingPrompter prompter;
    TForm1 form(&prompter, home);
    form.show();
    form.activateWindow(); // the grid shows its in-place list only with the focus
    bool ok = Save(form, output, "1-options.png");
    form.btnNextClick();
    ok &= Save(form, output, "2-inifile.png");
    form.btnNextClick();
    form.diredtDatabaseName->setText(QString::fromStdString((home / "tables" / "").string()));
    form.cbxAliasTables->setCurrentRow(0);
    form.cbxINITableNames->setCurrentRow(0);
    ok &= Save(form, output, "3-description.png");
    form.btnNextClick();
    form.cbxTableName->setCurrentIndex(form.cbxTableName->findText("ORDERS.DB"));
    ok &= Save(form, output, "4-tables.png");
    form.btnNextClick();
    auto* grid = form.findChild<QTableWidget*>("StringGrid1");
    grid->setFocus();
    grid->setCurrentCell(3, 3);
    ok &= Save(form, output, "5-fields.png");
    form.btnNextClick();
    ok &= Save(form, output, "6-labels.png");
    form.btnNextClick();
    ok &= Save(form, output, "7-finish.png");
    form.FormGenerated = true; // close without the exit question
    form.close();
    return ok ? 0 : 1;
}
