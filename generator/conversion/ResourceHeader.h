#pragma once
#include <string>
#include <string_view>

namespace velkar {

// The 16-bit resource header around a binary form: 0xFF, the resource type
// 10 as a 16-bit value, the form class name upper-cased and ended by NUL,
// flags 0x1030, the data size, then the component stream.
std::string WrapInResource(std::string_view className, std::string_view stream);
// The same in place: the header goes in front of stream, into room reserved
// behind it where there is some, without a copy of the whole.
void PutInResource(std::string_view className, std::string& stream);

// The component stream inside a binary form file. A file that starts with the
// stream signature itself is taken as it is. Throws FormBinaryError when the
// header is damaged or the size runs past the end.
std::string_view UnwrapResource(std::string_view file);

} // namespace velkar
