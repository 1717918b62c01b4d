#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velkar {

// The first bytes of a file, at most limit of them (fewer when the file is
// shorter), opened for reading only, so tables on read-only storage can be
// described. Throws EngineError naming the table and the system's reason.
std::string ReadFileHead(std::string_view table, const std::filesystem::path& file, std::size_t limit);

} // namespace velkar
