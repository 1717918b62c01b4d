#include "ProgramDirectory.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace velkar {

namespace {

// Where an installed program finds its sample files: <prefix>/share/velkar
// beside <prefix>/bin.
std::filesystem::path InstalledSampleFolder() {
    return ProgramDirectory().parent_path() / "share" / "velkar";
}

// The same folder that Qt's QStandardPaths::AppDataLocation names for a
// program called "velkar"; worked out here because this library has no Qt.
std::filesystem::path UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / "velkar";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home != nullptr && *home != '\0' ? std::filesystem::path(home) : "/tmp";
    return base / ".local" / "share" / "velkar";
}

void CopySampleIfMissing(const std::filesystem::path& folder, const char* name) {
    std::error_code ec;
    std::filesystem::path sample = InstalledSampleFolder() / name;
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

std::filesystem::path DataDirectory() {
    std::filesystem::path program = ProgramDirectory();
    if (::access(program.c_str(), W_OK) == 0)
        return program;
    std::filesystem::path folder = UserDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    CopySampleIfMissing(folder, "velkar.ini");
    return folder;
}

std::filesystem::path DefaultDescriptionFile() {
    return DataDirectory() / "velkar.ini";
}

} // namespace velkar
