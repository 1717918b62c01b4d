#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QSettings;
class QTemporaryDir;

// The file in which the wizard keeps the user's choices between runs:
// wizard.ini in the "velkar" folder of the user's config folder
// ($XDG_CONFIG_HOME, by default ~/.config), never beside the program, which
// may be installed where the user cannot write. Deleting it resets them.
// None when the user has no config folder.
std::optional<std::filesystem::path> RememberedChoicesFile();

// The remembered choices of one start or one save. Qt never opens the
// user's file: QSettings works on a private copy, and the file itself is
// read and written by our own code, under the rules of every file Velkar
// writes. It is used only as a regular file of the user's config folder
// (links are followed as far as that folder and no further; a pipe or a
// device is never opened in a way that waits, nor written), it is replaced
// whole, and a read-only one is left as it is.
class RememberedChoices {
public:
    RememberedChoices();
    ~RememberedChoices();
    RememberedChoices(const RememberedChoices&) = delete;
    RememberedChoices& operator=(const RememberedChoices&) = delete;

    // Reads the file. Returns why the values are not those of the last run
    // (the text the user is shown), or empty; a missing file is no reason.
    std::string Load();
    // The values read, to be changed before Save.
    QSettings& Values();
    // Writes the values whole. Returns why they were not kept, or empty.
    std::string Save();

private:
    std::optional<std::filesystem::path> file_;
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<QSettings> values_;
};
