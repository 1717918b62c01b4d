#pragma once
#include <filesystem>

namespace velkar {

// The folder the generated files go to, as the user chose it: throws
// GeneratorError, before anything is written, when the choice is empty
// ("Output folder is empty") or names no folder ("Output folder PATH does
// not exist"). Returns the folder as given.
const std::filesystem::path& CheckOutputFolder(const std::filesystem::path& folder);

// Refuses, before anything of a run is written, an output file of folder
// that could not be written whole or would be written elsewhere. A symbolic
// link at its name is written through, as the description file is, only
// when it ends (also a link whose end does not exist yet) in folder or a
// folder under it: a link that leads outside, or a loop of links, is
// refused. So is a name whose file may not be replaced (a folder, a device,
// a file without write permission). Throws GeneratorError naming file.
void CheckOutputFile(const std::filesystem::path& folder, const std::filesystem::path& file);

} // namespace velkar
