// The dBASE header reader on any bytes as a .DBF file: the structure is read
// and described, or EngineError says the table cannot be read; nothing
// crashes or reads beyond the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DbaseDriver.h"
#include "EngineError.h"
#include "ScratchFolder.h"
#include "usecases/DescribeTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velkar::ScratchFolder folder;
    folder.Write("FUZZ.DBF", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        velkar::TableStructure s = velkar::DbaseDriver(folder.Path()).Read("FUZZ.DBF");
        for (const auto& field : s.fields)
            velkar::DescribeFieldLine(field, velkar::ttDBase);
        for (const auto& index : s.indexes)
            velkar::DescribeIndexLine(index);
    } catch (const velkar::EngineError&) {
    }
    return 0;
}
