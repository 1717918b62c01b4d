#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace velkar {

class IniFile;

// The [Tables] names in run order followed by exactly one empty entry.
std::vector<std::string> LoadDescriptionList(const std::filesystem::path& descriptionFile);
std::vector<std::string> ReadDescriptionList(const IniFile& ini);

// Number of the first empty NameN key of [Tables], counting from 1.
int FirstFreeNameNumber(const IniFile& ini);

// The keys of a numbered run: prefix + number in decimal.
std::string RunKey(std::string_view prefix, int number);

} // namespace velkar
