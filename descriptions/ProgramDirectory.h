#pragma once
#include <filesystem>
#include <optional>

namespace velkar {

// The folder of the running program.
std::filesystem::path ProgramDirectory();

// True for a program installed into a prefix: it runs from <prefix>/bin and
// its samples are in <prefix>/share/velkar beside it (what `cmake --install`
// and the Debian package put in place). A build folder has no share/velkar.
// Whether the folder is writable says nothing: root may write /usr/bin.
bool IsInstalledProgram(const std::filesystem::path& programFolder);

// The user's folders by the XDG rules: $XDG_DATA_HOME (or $XDG_CONFIG_HOME),
// else $HOME/.local/share (or $HOME/.config). A variable that is unset,
// empty or not an absolute path does not count; none when neither names a
// folder (never a shared folder such as /tmp in their place).
std::optional<std::filesystem::path> UserDataHome();
std::optional<std::filesystem::path> UserConfigHome();

// The folder of the user's files: the description file, aliases.ini, the
// sample databases and the generated files. A build or a private copy keeps
// them beside the program while its folder is writable; an installed
// program never writes beside itself and uses the user's data folder
// (UserDataHome()/velkar), creating it and copying the installed sample
// description file into it on first use.
// Throws DescriptionError when the user has no data folder.
std::filesystem::path DataDirectory();
// The same for a program in programFolder.
std::filesystem::path DataDirectoryOf(const std::filesystem::path& programFolder);

// The default description file: velkar.ini in the data folder.
std::filesystem::path DefaultDescriptionFile();

} // namespace velkar
