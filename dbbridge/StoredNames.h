#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

// Names of fields and indexes as tables keep them, in the code page the
// table declares, turned into the core's Windows-1251.

// The code page assumed for tables that declare none (Paradox 3.x, dBASE
// tables without a language driver mark): DOS Cyrillic, that of the tables
// Velkar's users meet. The user may choose another.
constexpr unsigned DefaultUndeclaredCodePage = 866;

// UTF-8, as a code page: the names some programs write into tables that
// declare no code page.
constexpr unsigned Utf8CodePage = 65001;

// True for the code pages names can be read from (DOS 437, 850, 866 ...,
// Windows 1250 to 1258, the East Asian ones, and UTF-8).
bool IsKnownCodePage(unsigned codePage);

// The code page a setting or an option names ("866", "65001" or "utf-8"),
// or nullopt when the text names no code page names can be read in.
std::optional<unsigned> ParseCodePage(std::string_view text);

// What messages about a wrong code page offer instead.
constexpr std::string_view CodePageExamples = "866, 437, 850, 1251, 1252, utf-8, ...";

// The code page a table's names are read in, and whether the table declares
// it (else it is the one chosen for tables that declare none).
struct NameCodePage {
    unsigned codePage = DefaultUndeclaredCodePage;
    bool declared = false;
};

// The code pages offered for tables that declare none: the default first,
// then the DOS and Windows ones that tables of the supported kinds declare.
std::vector<unsigned> OfferedCodePages();

// The code page a dBASE language driver byte stands for; 0 for none or an unknown one.
unsigned DbfLanguageCodePage(unsigned languageDriver);

// The stored name in Windows-1251. Plain ASCII names stay as they are.
// Throws EngineError "Table T, <what> N: its name has no Windows-1251 form
// (code page C, ...)" where a character cannot be written in Windows-1251 or
// the bytes are not text of that code page, and names the code page when it
// cannot be read. Each refusal says whether the table declares the code page
// or, when it was chosen, where another is chosen.
std::string StoredNameToWin1251(std::string_view table, std::string_view what, std::string_view stored,
                                NameCodePage codePage);

} // namespace velkar
