#include "OutputFolder.h"

#include <sys/stat.h>

#include "GeneratorError.h"
#include "platform/AtomicFile.h"

namespace velkar {

namespace {

[[noreturn]] void CannotCreate(const std::filesystem::path& file, int error) {
    throw GeneratorError("Cannot create file " + file.string() + ": " + ReasonOf(error));
}

// True when path is folder or lies under it; both are real paths (no links).
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// The real folder a link at file finally leads into; throws when it never
// ends or leads outside folder.
void CheckLinkEnd(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::filesystem::path end = FollowLinks(file);
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(end, ec)))
        throw GeneratorError("Output file " + file.string() +
                             " is a link that never ends (a loop of links): nothing was written");
    const std::filesystem::path realFolder = std::filesystem::canonical(folder, ec);
    if (ec)
        CannotCreate(file, ec.value());
    const std::filesystem::path endFolder = std::filesystem::weakly_canonical(end.parent_path(), ec);
    if (ec)
        CannotCreate(file, ec.value());
    if (!IsWithin(endFolder, realFolder))
        throw GeneratorError("Output file " + file.string() + " is a link to " + end.string() +
                             ", outside the output folder " + folder.string() + ": nothing was written");
    struct stat st {};
    if (::stat(endFolder.c_str(), &st) != 0)
        CannotCreate(file, errno);
}

} // namespace

const std::filesystem::path& CheckOutputFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        throw GeneratorError("Output folder is empty");
    // The files are never written into a folder made behind the user's back.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw GeneratorError("Output folder " + folder.string() + " does not exist");
    return folder;
}

void CheckOutputFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno != ENOENT)
            CannotCreate(file, errno);
        return; // a new file: its folder is checked when it is written
    }
    if (S_ISLNK(st.st_mode))
        CheckLinkEnd(folder.empty() ? std::filesystem::path(".") : folder, file);
    if (int refusal = RefusalToReplace(FollowLinks(file)))
        CannotCreate(file, refusal);
}

} // namespace velkar
