// The description file reader: any bytes must parse, and every reader of the
// table list and of a table's description must come back without harm. A run
// of numbered keys read in file order gives what look-ups one by one give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "DescriptionError.h"
#include "DescriptionList.h"
#include "FieldListLoader.h"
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
        velkar::LoadFieldList(*ini, name, false);
        velkar::IniFile::KeyRun run(*ini, name, "Field", 0);
        for (int n = 0; n < 64; ++n) {
            std::string key = "Field" + std::to_string(n);
            std::optional<std::string> expected;
            if (ini->KeyExists(name, key))
                expected = ini->ReadString(name, key);
            if (run.Next() != expected)
                std::abort();
        }
    }
    return 0;
}
