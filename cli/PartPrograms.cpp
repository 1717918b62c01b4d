#include "PartPrograms.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace velkar::cli {

std::string_view PartProgramName(Part part) {
    switch (part) {
    case Part::Database:
        return "velkar-cli-database";
    case Part::Preview:
        return "velkar-cli-preview";
    case Part::Core:
        break;
    }
    return "velkar-cli";
}

int RunInPartProgram(std::string_view command, Part part, const std::vector<std::string>& argv,
                     std::ostream& out, std::ostream& err) {
    // Beside this program, so that both find the same program folder and
    // with it the same description file, aliases and samples. Never from the
    // working directory, where anyone may have put a program of that name.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "velkar-cli " << command << ": cannot find velkar-cli's own folder (" << ec.message()
            << "), where the program that runs this command is\n";
        return 1;
    }
    std::string path = (self.parent_path() / PartProgramName(part)).string();
    std::vector<char*> args{path.data()};
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    out.flush();
    err.flush();
    ::execv(path.c_str(), args.data());
    int error = errno;
    err << "velkar-cli " << command << ": cannot start " << path << " (" << std::strerror(error)
        << "), which runs this command; reinstall the package velkar\n";
    return 1;
}

} // namespace velkar::cli
