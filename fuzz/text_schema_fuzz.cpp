// The text table reader on any bytes as the .SCH schema of a table: the
// fields are read and described, or EngineError says what is wrong; nothing
// crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EngineError.h"
#include "ScratchFolder.h"
#include "TextTableDriver.h"
#include "usecases/DescribeTables.h"

namespace {

// The schema is read only when its .TXT is there too.
const velkar::ScratchFolder& Folder() {
    static const velkar::ScratchFolder folder;
    static const bool dataFile = (folder.Write("FUZZ.TXT", ""), true);
    (void)dataFile;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velkar::ScratchFolder& folder = Folder();
    folder.Write("FUZZ.SCH", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        velkar::TableStructure s = velkar::TextTableDriver(folder.Path()).Read("FUZZ.TXT");
        for (const auto& field : s.fields)
            velkar::DescribeFieldLine(field, velkar::ttASCII);
    } catch (const velkar::EngineError&) {
    }
    return 0;
}
