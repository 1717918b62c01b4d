#pragma once
#include <filesystem>
#include <string>

namespace velkar {

// Converts the form text beside path (extension .TXT) into the binary form
// file (extension .DFM). False when a file cannot be read or written; a form
// text that does not parse throws FormTextError. On false, failure (when
// given) receives the cause: which file, and the system's reason.
bool ConvertFormText(const std::filesystem::path& path, std::string* failure = nullptr);

} // namespace velkar
