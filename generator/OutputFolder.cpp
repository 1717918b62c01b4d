#include "OutputFolder.h"

#include "GeneratorError.h"

namespace velkar {

const std::filesystem::path& CheckOutputFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        throw GeneratorError("Output folder is empty");
    // The files are never written into a folder made behind the user's back.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw GeneratorError("Output folder " + folder.string() + " does not exist");
    return folder;
}

} // namespace velkar
