#include "DescriptionList.h"

#include "IniFile.h"

namespace velkar {

std::string RunKey(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

std::vector<std::string> ReadDescriptionList(const IniFile& ini) {
    std::vector<std::string> names;
    for (int n = 1;; ++n) {
        names.push_back(ini.ReadString("Tables", RunKey("Name", n)));
        if (names.back().empty())
            return names; // the empty entry that ends the run stays in the list
    }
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
