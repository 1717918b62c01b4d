// The validity file reader (.VAL) on any bytes: the required fields are read,
// or EngineError says the file cannot be read; nothing crashes or reads
// beyond the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EngineError.h"
#include "dbbridge/formats/ParadoxValidity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        velkar::ParseRequiredFields("FUZZ.DB", "FUZZ.VAL", bytes);
    } catch (const velkar::EngineError&) {
    }
    return 0;
}
