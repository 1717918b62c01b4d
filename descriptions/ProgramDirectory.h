#pragma once
#include <filesystem>

namespace velkar {

// The folder of the running program: the default description file and the
// generated files live there.
std::filesystem::path ProgramDirectory();

// The default description file: velkar.ini in the program's folder.
std::filesystem::path DefaultDescriptionFile();

} // namespace velkar
