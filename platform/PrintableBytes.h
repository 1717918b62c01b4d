#pragma once
#include <string>
#include <string_view>

namespace velkar {

// Bytes as a message may show them: printable ASCII as it is, every other
// byte (and the backslash) as \xNN, so a name made of escape codes or of
// bytes that are no text never reaches a terminal or a message box raw.
std::string PrintableBytes(std::string_view bytes);

} // namespace velkar
