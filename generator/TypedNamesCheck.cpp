#include "TypedNamesCheck.h"

#include <string>
#include <unordered_set>

#include "GenerationNames.h"
#include "GeneratorError.h"
#include "Win1251.h"

namespace velkar {

namespace {

// The name of the component a line of form text makes ("object edtID: TDBEdit").
std::string_view ObjectName(std::string_view line) {
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos || line.substr(start, 7) != "object ")
        return {};
    line.remove_prefix(start + 7);
    return line.substr(0, line.find(':'));
}

struct TypedName {
    const char* box;
    const std::string& name;
};

} // namespace

void CheckTypedNames(const GenerationRequest& request, std::string_view formText) {
    std::vector<TypedName> typed = {{"Form Name", request.FormName},
                                    {"Datasource Name", request.DatasourceName}};
    if (request.UseDataModule)
        typed.push_back({"Module Name", request.ModuleName});
    for (const auto& [box, name] : typed) {
        if (name.empty())
            throw GeneratorError(std::string(box) + " is Empty");
        if (!IsIdentifier(name))
            throw GeneratorError(std::string(box) + ": '" + Win1251ToUtf8(name) +
                                 "' is not an identifier (a letter or _, then letters, digits and _)");
    }
    std::unordered_set<std::string> seen;
    for (std::size_t at = 0; at < formText.size();) {
        std::size_t end = formText.find('\n', at);
        std::string_view line = formText.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? formText.size() : end + 1;
        std::string_view name = ObjectName(line);
        if (name.empty() || seen.insert(UpperCase1251(name)).second)
            continue;
        for (const auto& [box, typedName] : typed)
            if (UpperCase1251(typedName) == UpperCase1251(name))
                throw GeneratorError(std::string(box) + ": '" + Win1251ToUtf8(typedName) +
                                     "' is also the name of another component of the form");
        throw GeneratorError("The form would hold two components named " + Win1251ToUtf8(std::string(name)));
    }
}

} // namespace velkar
