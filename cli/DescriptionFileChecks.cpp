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
#include "platform/AtomicFile.h"
#include "platform/MappedFile.h"

namespace velkar::cli {

namespace {

[[noreturn]] void Unreadable(const std::filesystem::path& file, const std::string& cause) {
    throw std::runtime_error("Cannot read the description file " + file.string() + ": " + cause);
}

} // namespace

void RequireDescriptionFile(const std::filesystem::path& descriptionFile) {
    int error = 0;
    int fd = OpenRegularFileToRead(descriptionFile, error);
    if (fd >= 0)
        ::close(fd);
    else if (error == EISDIR)
        Unreadable(descriptionFile, "it is a folder");
    else
        Unreadable(descriptionFile, ReasonOf(error));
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
