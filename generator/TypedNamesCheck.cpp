#include "TypedNamesCheck.h"

#include <string>
#include <unordered_set>

#include "GenerationNames.h"
#include "GeneratorError.h"
#include "platform/Win1251.h"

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

// No two components of a form text share a name; holder ("form" or "data
// module") names the text in the message.
void CheckDistinctNames(std::string_view text, const std::vector<TypedName>& typed,
                        const std::string& holder) {
    std::unordered_set<std::string> seen;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view name = ObjectName(line);
        if (name.empty() || seen.insert(UpperCase1251(name)).second)
            continue;
        for (const auto& [box, typedName] : typed)
            if (UpperCase1251(typedName) == UpperCase1251(name))
                throw GeneratorError(std::string(box) + ": '" + Win1251ToUtf8(typedName) +
                                     "' is also the name of another component of the " + holder);
        throw GeneratorError("The " + holder + " would hold two components named " +
                             Win1251ToUtf8(std::string(name)));
    }
}

// The form's code names the module's datasets through the module's name, so
// a component of the form with that name would hide the module; and the
// module's unit must not be the form's own.
void CheckModuleName(const GenerationRequest& request, std::string_view formText) {
    const std::string module = UpperCase1251(request.ModuleName);
    const std::string shown = "Module Name: '" + Win1251ToUtf8(request.ModuleName) + "'";
    if ("U" + module == UpperCase1251(DeriveNames(request).UnitName))
        throw GeneratorError(shown + " would give the data module the unit of the form");
    if (module == UpperCase1251(request.FormName))
        throw GeneratorError(shown + " is also the Form Name");
    for (std::size_t at = 0; at < formText.size();) {
        std::size_t end = formText.find('\n', at);
        std::string_view line = formText.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? formText.size() : end + 1;
        if (std::string_view name = ObjectName(line); !name.empty() && UpperCase1251(name) == module)
            throw GeneratorError(shown + " is also the name of a component of the form");
    }
}

} // namespace

void CheckTypedNames(const GenerationRequest& request, std::string_view formText,
                     std::string_view moduleText) {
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
    if (request.UseDataModule)
        CheckModuleName(request, formText);
    CheckDistinctNames(formText, typed, "form");
    CheckDistinctNames(moduleText, typed, "data module");
}

} // namespace velkar
