#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

class IniFile;

// The [Tables] names in run order followed by exactly one empty entry.
std::vector<std::string> LoadDescriptionList(const std::filesystem::path& descriptionFile);
std::vector<std::string> ReadDescriptionList(const IniFile& ini);
// The [Tables] names in run order, without the empty entry, one at a time
// (a list of millions of names need not be held at once).
void ForEachDescriptionName(const IniFile& ini, const std::function<void(const std::string&)>& visit);

// Number of the first empty NameN key of [Tables], counting from 1.
int FirstFreeNameNumber(const IniFile& ini);

// The keys of a numbered run: prefix + number in decimal.
std::string RunKey(std::string_view prefix, int number);

} // namespace velkar
