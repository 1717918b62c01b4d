#include "ProgramDirectory.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "DescriptionError.h"

namespace velkar {

namespace {

// Where an installed program finds its sample files: <prefix>/share/velkar
// beside <prefix>/bin.
std::filesystem::path SampleFolderOf(const std::filesystem::path& programFolder) {
    return programFolder.parent_path() / "share" / "velkar";
}

// An environment variable that names an absolute path; the XDG rules ignore
// a relative one.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value != '/')
        return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> XdgFolder(const char* variable, const char* underHome) {
    if (auto folder = AbsoluteFromEnvironment(variable))
        return folder;
    if (auto home = AbsoluteFromEnvironment("HOME"))
        return *home / underHome;
    return std::nullopt;
}

void CopySampleIfMissing(const std::filesystem::path& programFolder, const std::filesystem::path& folder,
                         const char* name) {
    std::error_code ec;
    std::filesystem::path sample = SampleFolderOf(programFolder) / name;
    if (std::filesystem::exists(sample, ec) && !std::filesystem::exists(folder / name, ec))
        std::filesystem::copy_file(sample, folder / name, ec); // a failure leaves the file missing, as before
}

} // namespace

std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path();
    return exe.parent_path();
}

bool IsInstalledProgram(const std::filesystem::path& programFolder) {
    std::error_code ec;
    return programFolder.filename() == "bin" &&
           std::filesystem::is_directory(SampleFolderOf(programFolder), ec);
}

std::optional<std::filesystem::path> UserDataHome() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::optional<std::filesystem::path> UserConfigHome() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataDirectoryOf(const std::filesystem::path& programFolder) {
    if (!IsInstalledProgram(programFolder) && ::access(programFolder.c_str(), W_OK) == 0)
        return programFolder;
    std::optional<std::filesystem::path> home = UserDataHome();
    if (!home)
        throw DescriptionError("Velkar has no folder for its files: neither XDG_DATA_HOME nor HOME names a "
                               "folder (an absolute path). Set HOME, or XDG_DATA_HOME, and run it again.");
    std::filesystem::path folder = *home / "velkar";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    CopySampleIfMissing(programFolder, folder, "velkar.ini");
    return folder;
}

std::filesystem::path DataDirectory() {
    return DataDirectoryOf(ProgramDirectory());
}

std::filesystem::path DefaultDescriptionFile() {
    return DataDirectory() / "velkar.ini";
}

} // namespace velkar
