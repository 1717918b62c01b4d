#pragma once
#include <filesystem>

namespace velkar {

// The folder the generated files go to, as the user chose it: throws
// GeneratorError, before anything is written, when the choice is empty
// ("Output folder is empty") or names no folder ("Output folder PATH does
// not exist"). Returns the folder as given.
const std::filesystem::path& CheckOutputFolder(const std::filesystem::path& folder);

} // namespace velkar
