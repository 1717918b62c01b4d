/*
 * Looks up properties of a form component by exact name and hands them out as plain values,
 * treating a property of another kind like a missing one.
 */
#include "FormObject.h"

#include <algorithm>

namespace velkar::preview {

const FormValue* FormObject::Find(const std::string& property) const {
    auto it = properties.find(property);
    return it == properties.end() ? nullptr : &it->second;
}

std::optional<int> FormObject::Integer(const std::string& property) const {
    const FormValue* value = Find(property);
    if (!value || value->kind != FormValue::Kind::Integer)
        return std::nullopt;
    // Coordinates far outside any screen are kept in range for the painter.
    constexpr std::int64_t limit = 1 << 20;
    // Clamping comes before the narrowing to int, so a stored 3000000000 gives 1048576 and does
    // not wrap to a negative number.
    return int(std::clamp(value->integer, -limit, limit));
}

std::string FormObject::Text(const std::string& property, const std::string& fallback) const {
    const FormValue* value = Find(property);
    // Identifiers count as text, which lets callers compare values such as taCenter.
    if (!value || (value->kind != FormValue::Kind::Text && value->kind != FormValue::Kind::Ident))
        return fallback;
    return value->text;
}

bool FormObject::Boolean(const std::string& property, bool fallback) const {
    const FormValue* value = Find(property);
    return value && value->kind == FormValue::Kind::Boolean ? value->integer != 0 : fallback;
}

} // namespace velkar::preview
