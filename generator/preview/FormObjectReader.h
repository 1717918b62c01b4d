#pragma once
#include <string_view>

#include "FormObject.h"

namespace velkar::preview {

// Reads the object tree of a binary form file (or a bare component stream).
// Throws FormBinaryError for damaged data, as the text converter does;
// never trusts a length in the data beyond the bytes that are there.
FormObject ReadFormObjects(std::string_view binaryForm);

} // namespace velkar::preview
