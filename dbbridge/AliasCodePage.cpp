#include "AliasFile.h"
#include "EngineError.h"
#include "EngineMessages.h"
#include "StoredNames.h"

namespace velkar {

// Apart from the rest of the alias file: which code pages can be read is
// Qt's to say, and the alias file is also read by programs without Qt.
std::optional<unsigned> AliasFile::UndeclaredCodePage(const Alias& alias) const {
    auto it = alias.settings.find("CODEPAGE");
    if (it == alias.settings.end() || it->second.empty())
        return std::nullopt;
    if (auto codePage = ParseCodePage(it->second))
        return codePage;
    throw EngineError("Alias " + Utf8(alias.name) + " in " + path_.string() +
                      ": CodePage=" + Utf8(it->second) + " is not a code page Velkar can read (" +
                      std::string(CodePageExamples) + ")");
}

} // namespace velkar
