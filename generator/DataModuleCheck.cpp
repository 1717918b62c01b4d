#include "DataModuleCheck.h"

#include <unordered_set>
#include <vector>

#include "platform/Win1251.h"

namespace velkar {

namespace {

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// The unit as upper-case identifiers and single punctuation characters;
// comments, strings and numbers leave nothing.
std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    auto skipPast = [&](std::string_view end) {
        std::size_t at = text.find(end, i);
        i = at == std::string_view::npos ? text.size() : at + end.size();
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '{') {
            skipPast("}");
        } else if (text.substr(i, 2) == "(*") {
            skipPast("*)");
        } else if (text.substr(i, 2) == "//") {
            skipPast("\n");
        } else if (c == '\'') {
            ++i;
            skipPast("'");
        } else if (IsIdentStart(c)) {
            std::size_t start = i;
            while (i < text.size() && IsIdentChar(text[i]))
                ++i;
            tokens.push_back(UpperCase1251(text.substr(start, i - start)));
        } else {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && !(c >= '0' && c <= '9'))
                tokens.emplace_back(1, c);
            ++i;
        }
    }
    return tokens;
}

// The type of "name : Type ;" (the module's variable); empty when absent.
std::string VariableType(const std::vector<std::string>& t, const std::string& name) {
    for (std::size_t i = 0; i + 3 < t.size(); ++i)
        if (t[i] == name && t[i + 1] == ":" && t[i + 3] == ";")
            return t[i + 2];
    return {};
}

bool IsSectionWord(const std::string& word) {
    return word == "PRIVATE" || word == "PROTECTED" || word == "PUBLIC" || word == "PUBLISHED" ||
           word == "STRICT";
}

// A declaration that is no field: a method, a property, or a nested block.
bool IsNoField(const std::string& word) {
    return word == "PROCEDURE" || word == "FUNCTION" || word == "CONSTRUCTOR" || word == "DESTRUCTOR" ||
           word == "PROPERTY" || word == "CLASS" || word == "TYPE" || word == "CONST" || word == "VAR";
}

// The field names that "ClassName = class ... end" declares.
std::unordered_set<std::string> DeclaredFields(const std::vector<std::string>& t,
                                               const std::string& className) {
    std::unordered_set<std::string> fields;
    std::size_t i = 0;
    // The declaration itself, not a forward one ("TModule1 = class;").
    while (i + 3 < t.size() &&
           !(t[i] == className && t[i + 1] == "=" && t[i + 2] == "CLASS" && t[i + 3] != ";"))
        ++i;
    if (i + 3 >= t.size())
        return fields;
    i += 3;
    if (t[i] == "(") { // the ancestor
        while (i < t.size() && t[i] != ")")
            ++i;
        ++i;
    }
    // One declaration a step: up to its ";" outside parentheses.
    while (i < t.size() && t[i] != "END") {
        while (i < t.size() && IsSectionWord(t[i]))
            ++i;
        if (i >= t.size() || t[i] == "END")
            break;
        const bool field = !IsNoField(t[i]);
        std::vector<std::string> names;
        bool beforeColon = true;
        int depth = 0;
        for (; i < t.size(); ++i) {
            const std::string& tok = t[i];
            if (tok == "(" || tok == "[")
                ++depth;
            else if (tok == ")" || tok == "]")
                --depth;
            else if (depth == 0 && tok == ";")
                break;
            else if (depth == 0 && tok == ":")
                beforeColon = false;
            else if (beforeColon && tok != ",")
                names.push_back(tok);
        }
        ++i;
        if (field && !beforeColon)
            fields.insert(names.begin(), names.end());
    }
    return fields;
}

} // namespace

ComponentDeclarations ComponentsMissingFromModule(std::string_view unitText, std::string_view moduleName,
                                                  const ComponentDeclarations& needed) {
    const std::vector<std::string> tokens = Tokens(unitText);
    std::string className = VariableType(tokens, UpperCase1251(moduleName));
    if (className.empty())
        className = "T" + UpperCase1251(moduleName);
    const std::unordered_set<std::string> fields = DeclaredFields(tokens, className);
    ComponentDeclarations missing;
    for (const ComponentDeclaration& c : needed)
        if (fields.count(UpperCase1251(c.name)) == 0)
            missing.push_back(c);
    return missing;
}

} // namespace velkar
