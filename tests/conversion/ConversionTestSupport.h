#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace velkar::test {

// The form text fixtures of this folder and the generator's golden form texts.
std::vector<std::filesystem::path> ReferenceFormTexts();

// Free Pascal's converter (built from reference/formconv_ref.pas), or empty
// when fpc was not found at configure time.
std::filesystem::path FpcReference();

// Runs the reference converter: mode "tores" (text to binary form) or
// "totext". Returns its exit code; its error text goes to *errors when given.
int RunFpcReference(const std::string& mode, const std::filesystem::path& in,
                    const std::filesystem::path& out, std::string* errors = nullptr);

// "offset 12: 0x06 against 0x0C" for the first byte where two binaries differ.
std::string FirstDifference(const std::string& actual, const std::string& expected);

// A name usable as a GoogleTest parameter name.
std::string ParamName(const std::filesystem::path& file);

} // namespace velkar::test
