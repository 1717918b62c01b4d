// The field line and index line parsers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DescriptionLineParsers.h"
#include "FieldListSaver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    velkar::FieldDescription field = velkar::ParseFieldLine(line);
    if (field.FieldName.size() > 32 || std::size_t(field.FieldType) >= velkar::FieldTypeRows.size())
        __builtin_trap();
    velkar::IndexDataType index = velkar::ParseIndexLine(line);
    if (index.IndexName.size() > 32 || index.IndexFields.size() > 255 || index.IndexOptions > 31)
        __builtin_trap();
    return 0;
}
