#pragma once
#include <filesystem>
#include <string_view>

#include "IniFile.h"

namespace velkar::cli {

// The core reads a missing or unreadable description file as an empty one,
// as the wizard needs; a command that reads descriptions fails instead.
// Both throw std::runtime_error with a message for the user (UTF-8).

// The description file must be a readable file.
void RequireDescriptionFile(const std::filesystem::path& descriptionFile);
// ... and hold a description (a section) of table (Windows-1251); gives the
// file as read, so the description is not read twice.
IniFile RequireDescription(const std::filesystem::path& descriptionFile, std::string_view table);

} // namespace velkar::cli
