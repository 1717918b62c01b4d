#include "dbbridge/formats/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "EngineError.h"
#include "EngineMessages.h"

namespace velkar {

FileBytes::FileBytes(std::string_view table, const std::filesystem::path& file)
    : table_(table), file_(file), in_(file, std::ios::binary) {
    if (!in_)
        throw EngineError(
            TableMessage(table, "unable to open " + file.string() + ": " + std::strerror(errno)));
    std::error_code error;
    size_ = std::size_t(std::filesystem::file_size(file, error));
    if (error)
        throw EngineError(TableMessage(table, "unable to read " + file.string() + ": " + error.message()));
}

std::string FileBytes::Read(std::size_t at, std::size_t length) const {
    if (at >= size_)
        return {};
    std::string bytes(std::min(length, size_ - at), '\0');
    in_.clear();
    in_.seekg(std::streamoff(at));
    in_.read(bytes.data(), std::streamsize(bytes.size()));
    if (in_.bad())
        throw EngineError(TableMessage(table_, "unable to read " + file_.string()));
    bytes.resize(std::size_t(in_.gcount()));
    return bytes;
}

} // namespace velkar
