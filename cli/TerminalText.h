#pragma once
#include <string>
#include <string_view>

namespace velkar::cli {

// Text (UTF-8) as velkar-cli prints it in a line or a tab-separated cell:
// a backslash as \\, a tab as \t, a line feed as \n, a carriage return as
// \r, any other control character (C0, DEL and the C1 range) as \xNN or
// \u00NN, so a name can never split a line or a cell, nor drive the terminal.
std::string EscapedForTerminal(std::string_view utf8);

} // namespace velkar::cli
