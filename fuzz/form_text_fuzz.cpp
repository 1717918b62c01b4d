// The form text parser on any bytes: it parses or reports FormTextError, and
// what it parses prints back to a text that parses to the same binary form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FormConversion.h"
#include "FormTextError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string binary;
    try {
        binary = velkar::FormTextToBinaryForm(text);
    } catch (const velkar::FormTextError&) {
        return 0;
    }
    // Anything thrown from here on escapes and counts as a fault.
    std::string printed = velkar::BinaryFormToFormText(binary);
    if (velkar::FormTextToBinaryForm(printed) != binary)
        std::abort();
    return 0;
}
