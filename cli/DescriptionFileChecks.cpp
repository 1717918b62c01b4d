#include "DescriptionFileChecks.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "DescriptionNames.h"
#include "IniFile.h"

namespace velkar::cli {

namespace {

[[noreturn]] void Unreadable(const std::filesystem::path& file, const std::string& cause) {
    throw std::runtime_error("Cannot read the description file " + file.string() + ": " + cause);
}

} // namespace

void RequireDescriptionFile(const std::filesystem::path& descriptionFile) {
    int fd = ::open(descriptionFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Unreadable(descriptionFile, std::generic_category().message(errno));
    struct stat info {};
    bool isFolder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    ::close(fd);
    if (isFolder)
        Unreadable(descriptionFile, "it is a folder");
}

IniFile RequireDescription(const std::filesystem::path& descriptionFile, std::string_view table) {
    RequireDescriptionFile(descriptionFile);
    IniFile ini(descriptionFile);
    if (!ini.SectionExists(table))
        throw std::runtime_error("Table " + ShownName(table) + " is not described in " +
                                 descriptionFile.string());
    return ini;
}

} // namespace velkar::cli
