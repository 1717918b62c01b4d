// The Paradox header reader on any bytes as a secondary index file (.Xnn,
// .XGn) of a table with three fields: the index is read and turned into an
// index line, or EngineError says the file cannot be read; nothing crashes
// or reads beyond the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EngineError.h"
#include "NameTables.h"
#include "dbbridge/formats/ParadoxHeader.h"
#include "dbbridge/formats/ParadoxSecondaryIndex.h"
#include "usecases/DescribeTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velkar::ParadoxHeader table = [] {
        velkar::ParadoxHeader h;
        h.fields = {{0x04, 4, "ID"}, {0x01, 20, "NAME"}, {0x04, 4, "CODE"}};
        return h;
    }();
    static const velkar::FieldDescriptionList fields{{"ID", velkar::ftInteger, 0, 0, false},
                                                     {"NAME", velkar::ftString, 20, 0, false},
                                                     {"CODE", velkar::ftInteger, 0, 0, false}};
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        velkar::ParadoxHeader index = velkar::ParseParadoxHeader(
            "FUZZ.DB", bytes, size, velkar::ParadoxFileKind::SecondaryIndex, "FUZZ.X02");
        velkar::DescribeIndexLine(
            velkar::SecondaryIndexFromHeader("FUZZ.DB", "FUZZ.X02", index, table, fields));
    } catch (const velkar::EngineError&) {
    }
    return 0;
}
