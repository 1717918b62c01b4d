// The Paradox reader on any bytes as a .DB file: the structure is read through
// pxlib and described, or EngineError says the table cannot be read; nothing
// crashes or reads beyond the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EngineError.h"
#include "ParadoxDriver.h"
#include "ScratchFolder.h"
#include "usecases/DescribeTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velkar::ScratchFolder folder;
    folder.Write("FUZZ.DB", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        velkar::TableStructure s = velkar::ParadoxDriver(folder.Path()).Read("FUZZ.DB");
        for (const auto& field : s.fields)
            velkar::DescribeFieldLine(field, velkar::ttParadox);
        for (const auto& index : s.indexes)
            velkar::DescribeIndexLine(index);
    } catch (const velkar::EngineError&) {
    }
    return 0;
}
