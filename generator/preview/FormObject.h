#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velkar::preview {

// One property value of a form, as much of it as a picture needs. Text is
// UTF-8 (narrow strings of the form are Windows-1251 and converted on
// reading); identifiers and set members are kept as written.
struct FormValue {
    enum class Kind { Integer, Number, Text, Ident, Boolean, Set, Binary, List, Collection, Nil };
    Kind kind = Kind::Nil;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;                                         // Text, Ident, Binary (the raw bytes)
    std::vector<std::string> names;                           // Set members
    std::vector<FormValue> items;                             // List items
    std::vector<std::map<std::string, FormValue>> collection; // Collection items by property
};

using FormProperties = std::map<std::string, FormValue>;

// One component of a form with its properties and its children, in the
// order of the form.
struct FormObject {
    std::string className;
    std::string name;
    FormProperties properties;
    std::vector<FormObject> children;

    const FormValue* Find(const std::string& property) const;
    // The value of an integer property, if it is there and an integer.
    std::optional<int> Integer(const std::string& property) const;
    // The text of a string or identifier property; fallback when it is not there.
    std::string Text(const std::string& property, const std::string& fallback = {}) const;
    bool Boolean(const std::string& property, bool fallback) const;
};

} // namespace velkar::preview
