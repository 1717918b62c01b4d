#pragma once
#include <string>
#include <string_view>

namespace velkar {

// An index expression goes into SQL as it is written, so it must stay one
// expression inside the parentheses it is put in: quotes closed, parentheses
// balanced and never closed before they open, no ";" and no comment outside
// quotes. Returns "" when it is, or what is wrong ("has an unclosed quote").
std::string CheckSqlExpression(std::string_view utf8);

} // namespace velkar
