#pragma once
#include <filesystem>

namespace velkar {

// Converts the form text beside path (extension .TXT) into the binary form
// file (extension .DFM). False when a file cannot be read or written; a form
// text that does not parse throws FormTextError.
bool ConvertFormText(const std::filesystem::path& path);

} // namespace velkar
