#include "DescriptionList.h"

#include "IniFile.h"

namespace velkar {

std::string RunKey(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

void ForEachDescriptionName(const IniFile& ini, const std::function<void(const std::string&)>& visit) {
    for (int n = 1;; ++n) {
        std::string name = ini.ReadString("Tables", RunKey("Name", n));
        if (name.empty())
            return;
        visit(name);
    }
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
    while (!ini.ReadString("Tables", RunKey("Name", n)).empty())
        ++n;
    return n;
}

} // namespace velkar
