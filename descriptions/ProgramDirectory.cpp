#include "ProgramDirectory.h"

#include <system_error>

namespace velkar {

std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path DefaultDescriptionFile() { return ProgramDirectory() / "velkar.ini"; }

} // namespace velkar
