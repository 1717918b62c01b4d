#pragma once
#include <string>
#include <string_view>

namespace velkar {

// A string constant in the notation shared by form text and unit source:
// the text in single quotes with each quote doubled, and each control code
// below 32 written as "#" + its decimal code between the quoted parts, so
// 'a'#9'b' for a tab between a and b. The empty text gives ''. Every other
// byte is copied unchanged. Without this a quote in a label or field name
// would end the string early and the form text would no longer parse.
std::string QuotedString(std::string_view text);

} // namespace velkar
