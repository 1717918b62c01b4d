#pragma once
#include <string>
#include <string_view>

namespace velkar {

// Where a name read from storage stands in the description file.
enum class NameRole {
    Table, // a section name and a [Tables] value
    Field, // quoted in a field line, and a Label value
    Index, // quoted in an index line (its name, its fields or expression)
    Value, // a value as it stands (a label, a class name): a tab is fine there
};

// What a name (Windows-1251) holds that cannot stand in a description line in
// that role: "a control character (\n)", "a closing bracket ]" (a section
// name), "a double quote" (a quoted name); empty when the name is fine.
std::string NameProblem(std::string_view name, NameRole role);

// A name (Windows-1251) as messages show it (UTF-8): control characters as
// \n, \r, \t or \xNN (also the undefined byte 0x98), so a message never
// carries a raw line break.
std::string ShownName(std::string_view name);

} // namespace velkar
