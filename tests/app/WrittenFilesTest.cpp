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

#include "WrittenFilesTest.moc"
