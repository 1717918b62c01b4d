#include "DescriptionNames.h"

#include <cstdio>

#include "platform/Win1251.h"

namespace velkar {

namespace {

bool IsControl(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::string EscapedControl(char c) {
    switch (c) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(static_cast<unsigned char>(c)));
        return hex;
    }
    }
}

} // namespace

std::string NameProblem(std::string_view name, NameRole role) {
    for (char c : name)
        if (IsControl(c) && !(role == NameRole::Value && c == '\t'))
            return "a control character (" + EscapedControl(c) + ")";
    if (role == NameRole::Value)
        return {};
    if (role == NameRole::Table && name.find(']') != std::string_view::npos)
        return "a closing bracket ]";
    if (role != NameRole::Table && name.find('"') != std::string_view::npos)
        return "a double quote";
    // A value is read back without the blanks around it: the name would
    // come back as another one (or as none, ending the list of tables).
    if (role != NameRole::Table || name.empty())
        return {};
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return "only blanks";
    if (name.front() == ' ' || name.back() == ' ')
        return "a blank at its start or end";
    if (SameText1251(name, "Tables"))
        return "the name Tables (the list of described tables)";
    return {};
}

std::string ShownName(std::string_view name) {
    std::string shown;
    for (char c : name) // 0x98 has no letter in Windows-1251: shown as the C1 control it maps to
        shown += IsControl(c) || c == '\x98' ? EscapedControl(c) : std::string(1, c);
    return Win1251ToUtf8(shown);
}

} // namespace velkar
