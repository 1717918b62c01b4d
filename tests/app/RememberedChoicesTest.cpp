// The choices the wizard keeps between runs: written when it closes, read
// when it starts, and only as far as what they name still exists.
#include <functional>
#include <sys/stat.h>

#include "WizardFixture.h"

namespace {

namespace fs = std::filesystem;

class RememberedChoices : public WizardWithDescriptions {
protected:
    // Closes the window as the user does and starts the program again.
    void Restart() {
        form->FormGenerated = true; // closes without the question
        ASSERT_TRUE(form->close());
        // The new window is built before the assignment destroys the old one, so the settings must
        // already be on disk when close() returns; anything saved in a destructor would come too
        // late to be read.
        form = std::make_unique<TForm1>(&prompter, dir.path());
    }
    QString Text(const fs::path& path) const { return QString::fromStdString(path.string()); }
};

} // namespace

TEST_F(RememberedChoices, TheChoicesOfOneRunAreThereInTheNext) {
    // The folders are really created, because a remembered folder that is gone falls back to its
    // start value, as the next test shows.
    fs::create_directory(dir.path() / "tables");
    fs::create_directory(dir.path() / "forms");
    fs::copy_file(dir.path() / "velkar.ini", dir.path() / "other.ini");
    form->edtINIfile->setText(Text(dir.path() / "other.ini"));
    form->rbtnUseFIBplus->setChecked(true);
    form->rbtnLazarus->setChecked(true);
    form->diredtDatabaseName->setText(Text(dir.path() / "tables"));
    form->cbxTableName->setEditText("CUSTOMER.DB");
    form->rbtnMasterForm->setChecked(true);
    form->cbxDetailName->setEditText("TABLE2");
    form->edtLinkFields->setText("ID=CUSTNO");
    form->cbxLookupFields->setChecked(true);
    form->cbxLookupName->setEditText("TABLE2");
    form->rbtnInGrid->setChecked(true);
    form->rbtnDataModule->setChecked(true);
    form->edtModuleName->setText("Shop");
    form->edtOutputFolder->setText(Text(dir.path() / "forms"));
    Restart();

    EXPECT_TRUE(fs::exists(dir.path() / "config" / "velkar" / "wizard.ini"));
    EXPECT_EQ(form->edtINIfile->text(), Text(dir.path() / "other.ini"));
    EXPECT_TRUE(form->rbtnUseFIBplus->isChecked());
    EXPECT_TRUE(form->rbtnLazarus->isChecked());
    EXPECT_TRUE(form->rbtnDirectory->isChecked());
    EXPECT_EQ(form->diredtDatabaseName->text(), Text(dir.path() / "tables"));
    EXPECT_EQ(form->cbxTableName->currentText(), "CUSTOMER.DB");
    EXPECT_TRUE(form->rbtnMasterForm->isChecked());
    // The detail box is disabled in a fresh window, so this shows that restoring the master/detail
    // choice also enables what depends on it. The grid miniature below, hidden at first, does the
    // same for the layout.
    EXPECT_TRUE(form->cbxDetailName->isEnabled());
    EXPECT_EQ(form->cbxDetailName->currentText(), "TABLE2");
    EXPECT_EQ(form->edtLinkFields->text(), "ID=CUSTNO");
    EXPECT_TRUE(form->cbxLookupFields->isChecked());
    EXPECT_EQ(form->cbxLookupName->currentText(), "TABLE2");
    EXPECT_TRUE(form->rbtnInGrid->isChecked());
    EXPECT_FALSE(form->ImgGrigLabels->isHidden());
    EXPECT_TRUE(form->rbtnDataModule->isChecked());
    EXPECT_EQ(form->edtModuleName->text(), "Shop");
    EXPECT_EQ(form->edtOutputFolder->text(), Text(dir.path() / "forms"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(RememberedChoices, WhatIsGoneStartsFromItsStartValueWithoutAWord) {
    fs::create_directory(dir.path() / "tables");
    fs::create_directory(dir.path() / "forms");
    form->diredtDatabaseName->setText(Text(dir.path() / "tables"));
    form->cbxTableName->setEditText("CUSTOMER.DB");
    form->edtOutputFolder->setText(Text(dir.path() / "forms"));
    form->rbtnVert->setChecked(true);
    Restart();
    // Proves that the choice was kept while its folder and description existed, so the fallback
    // after the second restart comes from what is removed below.
    ASSERT_EQ(form->cbxTableName->currentText(), "CUSTOMER.DB");

    fs::remove(dir.path() / "tables");
    fs::remove(dir.path() / "forms");
    velkar::test::WriteBytes(dir.path() / "velkar.ini", "[Tables]\r\nName1=TABLE2\r\n\r\n[TABLE2]\r\n"
                                                        "Field0=\"ID\",ftInteger,0,false\r\n");
    Restart();
    EXPECT_EQ(form->cbxTableName->currentText(), "TABLE2") << "the first table described";
    // Joining an empty path adds a trailing separator: for a folder /tmp/x the database folder
    // reads /tmp/x/, while the output folder on the next line reads /tmp/x.
    EXPECT_EQ(form->diredtDatabaseName->text(), Text(dir.path() / ""));
    EXPECT_EQ(form->edtOutputFolder->text(), Text(dir.path()));
    EXPECT_TRUE(form->rbtnVert->isChecked()) << "a choice that needs nothing stays";
    EXPECT_TRUE(prompter.shown.empty());
}

namespace {

// The settings file under the rules of every file Velkar writes: each case
// puts something at wizard.ini before the window starts, then the window
// starts, is closed twice (so it saves twice) and must have said why once.
class ChoicesFileRules : public WizardWithDescriptions {
protected:
    fs::path File() const { return dir.path() / "config" / "velkar" / "wizard.ini"; }
    std::string Config() const { return (dir.path() / "config").string(); }

    // The old window must go first, or it could still save over the prepared file. Clearing shown
    // drops messages of the fixture's own start-up. Emptying the velkar folder lets the cases of
    // one test follow each other: mkfifo and create_symlink fail on a name that exists. Links are
    // removed themselves, not what they lead to.
    void StartWith(const std::function<void()>& prepare) {
        form.reset(); // no close: nothing is saved
        prompter.shown.clear();
        fs::remove_all(File().parent_path());
        fs::create_directories(File().parent_path());
        prepare();
        form = std::make_unique<TForm1>(&prompter, dir.path());
    }
    void CloseTwice() {
        form->FormGenerated = true;
        // Gives both closes a layout unlike the rbtnVert some tests prepare, so the file's content
        // tells whether a save reached it.
        form->rbtnInGrid->setChecked(true);
        ASSERT_TRUE(form->close());
        form->show();
        ASSERT_TRUE(form->close());
    }
    // symlink_status does not follow links, so a link that leads to a pipe does not count as one.
    static bool IsPipe(const fs::path& path) { return fs::is_fifo(fs::symlink_status(path)); }
};

} // namespace

TEST_F(ChoicesFileRules, WhatIsNotARegularFileOfTheConfigFolderIsNeitherReadNorWritten) {
    const std::string notRead = "The choices of the last run were not read: " + File().string();
    const fs::path notes = dir.path() / "notes.txt";
    const fs::path pipe = File().parent_path() / "pipe";
    // prepare and untouched are functions because the first must run inside StartWith() and the
    // second after both closes; the message is known beforehand, since its paths depend on dir
    // alone.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string message;
        std::function<bool()> untouched;
    };
    const std::vector<Case> cases{
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); },
         notRead + " is not a regular file (a device, a pipe or a socket)", [&] { return IsPipe(File()); }},
        {"a link to a pipe",
         [&] {
             // The pipe lies inside the config folder, so it is refused for its type and not its
             // place. Opening a pipe for reading normally waits for a writer, so a missing type
             // check could hang the test.
             ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
             fs::create_symlink("pipe", File());
         },
         notRead + " is not a regular file (a device, a pipe or a socket)", [&] { return IsPipe(pipe); }},
        {"a link to another file",
         [&] {
             velkar::test::WriteBytes(notes, "the user's notes");
             fs::create_symlink(notes, File());
         },
         notRead + " leads to " + notes.string() + ", outside the config folder " + Config(),
         [&] { return velkar::test::ReadBytes(notes) == "the user's notes" && fs::is_symlink(File()); }},
        {"a link to a device", [&] { fs::create_symlink("/dev/null", File()); },
         notRead + " leads to /dev/null, outside the config folder " + Config(),
         [&] { return fs::is_character_file("/dev/null") && fs::is_symlink(File()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(c.prepare);
        CloseTwice();
        // Comparing the whole list demands exactly one message, though the start and two closes
        // all meet the same file.
        EXPECT_EQ(prompter.shown, std::vector<std::string>{c.message});
        EXPECT_TRUE(c.untouched());
    }
}

TEST_F(ChoicesFileRules, AReadOnlyFileIsReadAndKeptAsItIsWithOneWord) {
    const std::string text = "[General]\nLayout=rbtnVert\n";
    StartWith([&] {
        velkar::test::WriteBytes(File(), text);
        // Permissions are narrowed after the write, which needs them. They are compared again at
        // the end because a file replaced by a new one could have the old text and other
        // permissions.
        fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read);
    });
    EXPECT_TRUE(form->rbtnVert->isChecked());
    EXPECT_TRUE(prompter.shown.empty());
    CloseTwice();
    EXPECT_EQ(prompter.shown, std::vector<std::string>{"The choices of this run are not kept: " +
                                                       File().string() + " is read-only"});
    EXPECT_EQ(velkar::test::ReadBytes(File()), text);
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

// A link that stays inside the config folder is the user's own arrangement:
// written through, and still a link.
TEST_F(ChoicesFileRules, ALinkWithinTheConfigFolderIsWrittenThrough) {
    const fs::path kept = dir.path() / "config" / "kept" / "wizard.ini";
    StartWith([&] {
        fs::create_directories(kept.parent_path());
        velkar::test::WriteBytes(kept, "[General]\nLayout=rbtnVert\n");
        // A relative link is resolved from the folder holding it: config/velkar plus
        // ../kept/wizard.ini gives config/kept/wizard.ini, which is still under config.
        fs::create_symlink("../kept/wizard.ini", File());
    });
    EXPECT_TRUE(form->rbtnVert->isChecked());
    CloseTwice();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_NE(velkar::test::ReadBytes(kept).find("Layout=rbtnInGrid"), std::string::npos);
}

TEST_F(ChoicesFileRules, WithoutAConfigFolderTheWindowSaysSoOnceAndGoesOn) {
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    StartWith([] {
        qunsetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
    });
    CloseTwice();
    // The environment belongs to the whole test program, so both variables are put back for later
    // tests, but after the closes, which must also run without a config folder.
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(prompter.shown,
              std::vector<std::string>{"The choices are not kept between runs: neither "
                                       "XDG_CONFIG_HOME nor HOME names a folder (an absolute path)."});
}
