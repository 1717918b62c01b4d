// The description file reader: any bytes must parse, and every reader of the
// table list and of a table's description must come back without harm.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "DescriptionError.h"
#include "DescriptionList.h"
#include "IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::optional<velkar::IniFile> ini;
    try {
        ini.emplace("/nonexistent/fuzz.ini", bytes);
    } catch (const velkar::DescriptionError&) {
        return 0; // a byte-order mark is refused
    }
    auto names = velkar::ReadDescriptionList(*ini);
    for (const auto& name : names) {
        ini->ReadString(name, "Type");
        ini->ReadString(name, "Field0");
        ini->ReadString(name, "Label0", "default");
    }
    return 0;
}
