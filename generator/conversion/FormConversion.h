#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velkar {

// Form text (Windows-1251) to the bytes of a binary form file: the component
// stream inside its resource header. Throws FormTextError without a file name.
// readBehind, when given, is told now and then how far the text is read.
std::string FormTextToBinaryForm(std::string_view text, std::function<void(std::size_t)> readBehind = {});

// The bytes of a binary form file (or a bare component stream) to form text,
// Windows-1251 with CRLF line ends. Throws FormBinaryError; never trusts a
// length in the data to allocate more than the bytes that are there.
std::string BinaryFormToFormText(std::string_view file);

} // namespace velkar
