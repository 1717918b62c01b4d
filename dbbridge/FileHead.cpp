#include "FileHead.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "EngineError.h"
#include "EngineMessages.h"

namespace velkar {

std::string ReadFileHead(std::string_view table, const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw EngineError(
            TableMessage(table, "unable to open " + file.string() + ": " + std::strerror(errno)));
    std::string bytes(limit, '\0');
    in.read(bytes.data(), std::streamsize(limit));
    if (in.bad())
        throw EngineError(TableMessage(table, "unable to read " + file.string()));
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

} // namespace velkar
