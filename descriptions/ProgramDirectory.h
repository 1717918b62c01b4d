#pragma once
#include <filesystem>

namespace velkar {

// The folder of the running program.
std::filesystem::path ProgramDirectory();

// The folder of the user's files: the description file, aliases.ini, the
// sample databases and the generated files. It is the program's folder
// where that folder is writable (a build or a private copy); an installed
// program, whose folder belongs to the system, uses the user's data folder
// ($XDG_DATA_HOME/velkar, by default ~/.local/share/velkar), creating it and
// copying the installed sample description file into it on first use.
std::filesystem::path DataDirectory();

// The default description file: velkar.ini in the data folder.
std::filesystem::path DefaultDescriptionFile();

} // namespace velkar
