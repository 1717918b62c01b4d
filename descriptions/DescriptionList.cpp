/*
 * Walks the keys Name1, Name2 and so on in [Tables] up to the first empty one. LoadDescriptionList
 * opens the file for ReadDescriptionList, which collects the names through ForEachDescriptionName.
 */
#include "DescriptionList.h"

#include "IniFile.h"

namespace velkar {

std::string RunKey(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

void ForEachDescriptionName(const IniFile& ini, const std::function<void(const std::string&)>& visit) {
    IniFile::KeyRun names(ini, "Tables", "Name", 1);
    for (auto name = names.Next(); name && !name->empty(); name = names.Next())
        visit(*name);
}

std::vector<std::string> ReadDescriptionList(const IniFile& ini) {
    std::vector<std::string> names;
    ForEachDescriptionName(ini, [&](const std::string& name) { names.push_back(name); });
    names.emplace_back(); // the empty entry that ends the run stays in the list
    return names;
}

std::vector<std::string> LoadDescriptionList(const std::filesystem::path& descriptionFile) {
    return ReadDescriptionList(IniFile(descriptionFile));
}

int FirstFreeNameNumber(const IniFile& ini) {
    int n = 1;
    IniFile::KeyRun names(ini, "Tables", "Name", 1);
    // With Name1 and Name2 filled and Name3 empty, n ends at 3, even if Name4 holds a name.
    for (auto name = names.Next(); name && !name->empty(); name = names.Next())
        ++n;
    return n;
}

} // namespace velkar
