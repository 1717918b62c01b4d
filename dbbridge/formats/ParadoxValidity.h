#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

// The names (in the table's code page, as the file keeps them) of the fields
// that a Paradox validity file (.VAL) marks as required. The other checks it
// keeps (minimum, maximum, default, picture, lookup table, referential
// integrity) are no part of a description and are stepped over.
//
// Read from the bytes of the whole file; every offset is checked against
// them, and the checks must end exactly where the file says the next part
// begins, so a file we misread is refused rather than half read. Throws
// EngineError "Table T: its validity checks (F) cannot be read: <what>".
std::vector<std::string> ParseRequiredFields(std::string_view table, std::string_view file,
                                             std::string_view bytes);

// The most bytes a validity file is read from; a larger one is refused.
constexpr std::size_t MaxValidityFileSize = 1 << 20;

} // namespace velkar
