#include "AliasFile.h"

#include <cerrno>
#include <sstream>

#include "EngineError.h"
#include "EngineMessages.h"
#include "ProgramDirectory.h"
#include "platform/AtomicFile.h"
#include "platform/MappedFile.h"
#include "platform/Win1251.h"

namespace velkar {

namespace fs = std::filesystem;

namespace {

// An alias file holds a few lines per database; anything near this size is
// not one.
constexpr std::size_t MaxAliasFileSize = 1 << 20;

std::string Trim(std::string_view text) {
    std::size_t b = text.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    std::size_t e = text.find_last_not_of(" \t\r");
    return std::string(text.substr(b, e - b + 1));
}

std::vector<Alias> Parse(const std::string& text, const fs::path& path) {
    std::vector<Alias> aliases;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            aliases.push_back(Alias{Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2)), {}, {}});
            continue;
        }
        std::size_t eq = trimmed.find('=');
        if (eq == std::string::npos || aliases.empty())
            continue;
        std::string key = UpperCase1251(Trim(std::string_view(trimmed).substr(0, eq)));
        std::string value = Trim(std::string_view(trimmed).substr(eq + 1));
        if (key.find("PASSWORD") != std::string::npos)
            throw EngineError("The alias file " + path.string() + " holds a password for the alias " +
                              Utf8(aliases.back().name) +
                              ": passwords are never kept there; remove that line (a server asks for its "
                              "login when it connects)");
        if (key == "DRIVER")
            aliases.back().driver = UpperCase1251(value);
        else
            aliases.back().settings[key] = value;
    }
    return aliases;
}

} // namespace

std::string Alias::Setting(const std::string& key) const {
    auto it = settings.find(key);
    return it == settings.end() ? std::string() : it->second;
}

std::string AliasFile::DefaultText() {
    return "; Velkar's database aliases: one section per alias, with its Driver\r\n"
           "; (SQLITE: Database=file; STANDARD: Path=folder of Paradox, dBASE and text tables,\r\n"
           "; CodePage= of the names in its tables that declare none, 866 unless given;\r\n"
           "; FIREBIRD: Database=file, or host[/port]:path on a server, User=, CharSet= for a new file;\r\n"
           "; POSTGRESQL: Host=, Port=, Database=, User=, Schema=).\r\n"
           "; Relative paths start in this file's folder. Never put a password here: a server\r\n"
           "; asks for it when it connects.\r\n"
           "[DEMO]\r\n"
           "Driver=SQLITE\r\n"
           "Database=demo.sqlite\r\n"
           "[FBDEMO]\r\n"
           "Driver=FIREBIRD\r\n"
           "Database=fbdemo.fdb\r\n"
           "CharSet=WIN1251\r\n";
}

std::vector<Alias> AliasFile::Load() const {
    std::error_code ec;
    if (!fs::exists(path_, ec))
        return Parse(DefaultText(), path_);
    // Mapped, never opened as a stream: a pipe or a device put in its place
    // is refused at once instead of holding the program.
    MappedFile file(path_, MaxAliasFileSize);
    if (file.Error() != 0)
        throw EngineError(
            "Unable to read the alias file " + path_.string() + ": " +
            (file.Error() == EFBIG ? std::string("it is larger than 1 MB") : ReasonOf(file.Error())));
    return Parse(std::string(file.bytes()), path_);
}

void AliasFile::WriteDefaultIfMissing() const {
    std::error_code ec;
    if (fs::exists(path_, ec))
        return;
    // Written whole or not at all; a folder where it cannot be written keeps
    // the built-in aliases, which Load gives for a missing file.
    try {
        ReplaceFileAtomically(path_, DefaultText());
    } catch (const AtomicWriteError&) {
    }
}

const Alias* FindAlias(const std::vector<Alias>& aliases, std::string_view name) {
    for (const auto& alias : aliases)
        if (SameText1251(alias.name, name))
            return &alias;
    return nullptr;
}

fs::path DefaultAliasFile() {
    return DataDirectory() / "aliases.ini";
}

std::optional<UnquotedNames> AliasSqlNames(const AliasFile& aliasFile, std::string_view database) {
    // Only the alias's driver is looked at: nothing is opened or made here.
    if (database.empty() || database.find_first_of("/\\") != std::string_view::npos)
        return std::nullopt;
    std::vector<Alias> aliases;
    try {
        aliases = aliasFile.Load();
    } catch (const std::exception&) {
        return std::nullopt; // said when the database is used
    }
    const Alias* alias = FindAlias(aliases, database);
    if (!alias)
        return std::nullopt;
    if (alias->driver == "POSTGRESQL")
        return UnquotedNamesOf(StorageKind::Postgres);
    if (alias->driver == "SQLITE")
        return UnquotedNamesOf(StorageKind::Sqlite);
    if (alias->driver == "FIREBIRD")
        return UnquotedNamesOf(StorageKind::Firebird);
    return UnquotedNamesOf(StorageKind::Folder); // STANDARD: the BDE's folder of table files
}

} // namespace velkar
