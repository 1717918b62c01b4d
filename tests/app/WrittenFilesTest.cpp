// The Finish page after Generate Form: the three files written, with their
// full paths, and the button that opens their folder.
#include <QDesktopServices>
#include <QUrl>

#include "WizardFixture.h"

namespace {

// Takes the URLs the desktop would open, in place of the file manager.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

class WrittenFiles : public WizardWithDescriptions {
protected:
    void SetUp() override {
        WizardWithDescriptions::SetUp();
        QDesktopServices::setUrlHandler("file", &catcher, "Open");
        GoToTables(dir.path() / "velkar.ini");
        form->cbxTableName->setEditText("TABLE2");
        Next();
        Next();
        Next();
        ASSERT_EQ(Page(), 6);
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("file");
        WizardWithDescriptions::TearDown();
    }
    QString Path(const char* name) const { return QString::fromStdString((dir.path() / name).string()); }

    UrlCatcher catcher;
};

} // namespace

TEST_F(WrittenFiles, AfterOkTheFinishPageNamesTheFilesAndOpensTheirFolder) {
    EXPECT_FALSE(form->btnOpenFolder->isVisibleTo(form.get()));
    Click(form->btnCreateForm);
    ASSERT_EQ(prompter.messages, std::vector<std::string>{"OK!"});
    EXPECT_TRUE(form->btnOpenFolder->isVisibleTo(form.get()));
    EXPECT_EQ(form->lblWrittenFiles->text(),
              QStringList({Path("uTABLE2.PAS"), Path("uTABLE2.TXT"), Path("uTABLE2.DFM")}).join('\n'));
    Click(form->btnOpenFolder);
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(dir.path().string()))});
}

// The Lazarus target chosen on the Options page: on an SQLite alias the unit
// and its form file, named in lower case; no binary form file is written or named.
TEST_F(WrittenFiles, TheLazarusTargetWritesTheUnitAndItsFormFile) {
    form->rbtnLazarus->setChecked(true);
    form->edtAliasName->setText("DEMO");
    Click(form->btnCreateForm);
    ASSERT_EQ(prompter.messages, std::vector<std::string>{"OK!"});
    EXPECT_EQ(form->lblWrittenFiles->text(),
              QStringList({Path("utable2.pas"), Path("utable2.lfm")}).join('\n'));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "uTABLE2.DFM"));
    EXPECT_NE(velkar::test::ReadBytes(dir.path() / "utable2.lfm").find("TSQLite3Connection"),
              std::string::npos);
}

// A folder's table without an extension is a Paradox table, which the LCL
// cannot open: the run says so and writes nothing.
TEST_F(WrittenFiles, TheLazarusTargetRefusesAParadoxTable) {
    form->rbtnLazarus->setChecked(true);
    Click(form->btnCreateForm);
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{
                  "The Lazarus target cannot use TABLE2: it is a Paradox table, and the LCL has "
                  "no dataset for Paradox or text tables (dBASE folders, SQLite, Firebird and "
                  "PostgreSQL have one)"});
    EXPECT_FALSE(form->btnOpenFolder->isVisibleTo(form.get()));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "utable2.pas"));
}

TEST_F(WrittenFiles, ARunThatWritesNothingShowsNoFiles) {
    Click(form->btnCreateForm);
    ASSERT_TRUE(form->btnOpenFolder->isVisibleTo(form.get()));
    // The unit exists now: declining to overwrite it writes nothing.
    Click(form->btnCreateForm);
    EXPECT_EQ(prompter.messages.back(), "Any Errors!");
    EXPECT_FALSE(form->btnOpenFolder->isVisibleTo(form.get()));
    EXPECT_FALSE(form->lblWrittenFiles->isVisibleTo(form.get()));
}

// The files go to the output folder the page shows, the list names them
// there, and a folder that is not there is refused before anything is written.
TEST_F(WrittenFiles, TheOutputFolderChosenOnThePageIsWhereTheFilesGo) {
    EXPECT_EQ(form->edtOutputFolder->text(), QString::fromStdString(dir.path().string()));
    struct Refusal {
        QString folder;
        std::string message;
    };
    const Refusal refusals[] = {
        {"", "Output folder is empty"},
        {Path("gone"), "Output folder " + (dir.path() / "gone").string() + " does not exist"},
    };
    for (const Refusal& r : refusals) {
        form->edtOutputFolder->setText(r.folder);
        Click(form->btnCreateForm);
        EXPECT_EQ(prompter.messages.back(), r.message);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "uTABLE2.PAS"));

    std::filesystem::create_directory(dir.path() / "forms");
    form->edtOutputFolder->setText(Path("forms"));
    Click(form->btnCreateForm);
    ASSERT_EQ(prompter.messages.back(), "OK!");
    EXPECT_EQ(form->lblWrittenFiles->text(),
              QStringList({Path("forms/uTABLE2.PAS"), Path("forms/uTABLE2.TXT"), Path("forms/uTABLE2.DFM")})
                  .join('\n'));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "uTABLE2.PAS"));
}

// With "Form and DataModule" the module's files are listed when it was
// written, and an existing module that lacks what the form needs is named
// with what it lacks.
TEST_F(WrittenFiles, TheDataModuleIsListedOrReportedWithTheForm) {
    Click(form->rbtnDataModule);
    form->edtModuleName->setText("Data2");
    Click(form->btnCreateForm);
    ASSERT_EQ(prompter.messages, std::vector<std::string>{"OK!"});
    EXPECT_EQ(form->lblWrittenFiles->text(),
              QStringList({Path("uTABLE2.PAS"), Path("uTABLE2.TXT"), Path("uTABLE2.DFM"), Path("uData2.PAS"),
                           Path("uData2.TXT"), Path("uData2.DFM")})
                  .join('\n'));

    form->edtModuleName->setText("Data3");
    velkar::test::WriteBytes(dir.path() / "uData3.PAS", "unit uData3; interface type TData3 = class end;");
    velkar::test::WriteBytes(dir.path() / "uData3.DFM", "its form");
    for (const char* name : {"uTABLE2.PAS", "uTABLE2.TXT", "uTABLE2.DFM"})
        std::filesystem::remove(dir.path() / name); // no overwrite question
    Click(form->btnCreateForm);
    QStringList lines = form->lblWrittenFiles->text().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith("Warning: the data module " + Path("uData3.PAS") +
                                    " was there already and was left as it is; it lacks components the "
                                    "form expects from it: tblTABLE2: TTable, dsTABLE2: TDataSource"))
        << lines[3].toStdString();
}

// The wizard runs the core's checks of the module's set: a unit without its
// binary form file is named in the error box, and nothing is written.
TEST_F(WrittenFiles, AModuleUnitWithoutItsBinaryFormIsRefused) {
    Click(form->rbtnDataModule);
    form->edtModuleName->setText("Data4");
    velkar::test::WriteBytes(dir.path() / "uData4.PAS", "unit uData4;");
    Click(form->btnCreateForm);
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{
                  "The data module " + Path("uData4.PAS").toStdString() + " is there without " +
                  Path("uData4.TXT").toStdString() + " and " + Path("uData4.DFM").toStdString() +
                  ", so it cannot be used (a run stopped while writing the module leaves it "
                  "so): remove it to have the module written again, or put the missing files "
                  "back"});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "uTABLE2.PAS"));
    EXPECT_FALSE(form->btnOpenFolder->isVisibleTo(form.get()));
}

#include "WrittenFilesTest.moc"
