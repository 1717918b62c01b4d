// The readers of dBASE and FoxPro index files on any bytes: the first byte
// says which (even: a FoxPro .CDX, odd: a dBASE .MDX), the rest is the file.
// Tags are read and turned into index lines, or EngineError says the file
// cannot be read; nothing crashes, loops or reads beyond the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EngineError.h"
#include "NameTables.h"
#include "dbbridge/formats/DbfIndexTags.h"
#include "usecases/DescribeTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool cdx = data[0] % 2 == 0;
    const velkar::StringBytes bytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const velkar::FieldDescriptionList fields{{"NAME", velkar::ftString, 20, 0, false},
                                              {"CODE", velkar::ftInteger, 0, 0, false}};
    try {
        auto tags = cdx ? velkar::ParseCdxTags("FUZZ.DBF", "FUZZ.CDX", bytes)
                        : velkar::ParseMdxTags("FUZZ.DBF", "FUZZ.MDX", bytes);
        for (const auto& tag : tags)
            velkar::DescribeIndexLine(velkar::IndexFromTag(tag, fields));
    } catch (const velkar::EngineError&) {
    }
    return 0;
}
