// The binary form reader on any bytes: it prints form text or reports
// FormBinaryError, never crashes, hangs or allocates beyond the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FormConversion.h"
#include "FormConversionError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view file(reinterpret_cast<const char*>(data), size);
    try {
        velkar::BinaryFormToFormText(file);
    } catch (const velkar::FormBinaryError&) {
    }
    return 0;
}
