#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SqlNames.h"

namespace velkar {

// One named database of the alias file.
struct Alias {
    std::string name;                            // Windows-1251, as written in the file
    std::string driver;                          // upper case: SQLITE, STANDARD, FIREBIRD, POSTGRESQL
    std::map<std::string, std::string> settings; // keys upper case
    std::string Setting(const std::string& key) const;
};

// The engine's alias file, aliases.ini in the program's folder: one section
// per alias with its Driver and settings, for example
//   [DEMO]
//   Driver=SQLITE
//   Database=demo.sqlite
//   [OLDFILES]
//   Driver=STANDARD
//   Path=/srv/old-tables
//   CodePage=866
// A relative path is taken from the alias file's folder. The file is
// Windows-1251 text, like the description file. Passwords are never kept
// there: a file that holds one is refused.
class AliasFile {
public:
    explicit AliasFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }
    // The aliases of the file, in file order; a missing file gives the
    // built-in DEMO and FBDEMO aliases. Throws EngineError for a password.
    std::vector<Alias> Load() const;
    // Writes the built-in aliases when there is no file yet, so that the user
    // finds the file to add aliases to. Done when a built-in alias is first
    // used; a program folder that cannot be written is no failure.
    void WriteDefaultIfMissing() const;
    // The file text of the built-in aliases.
    static std::string DefaultText();
    // The alias's CodePage= setting: the code page names are read in from
    // its tables that declare none (a folder's Paradox 3.x and dBASE
    // tables); nullopt when not given. Throws EngineError naming the alias
    // for a value that is no code page.
    std::optional<unsigned> UndeclaredCodePage(const Alias& alias) const;

private:
    std::filesystem::path path_;
};

// The alias of that name (without regard to case), or nullptr.
const Alias* FindAlias(const std::vector<Alias>& aliases, std::string_view name);

// The engine's alias file: aliases.ini in the data folder.
std::filesystem::path DefaultAliasFile();

// How the SQL storage of the alias named database reads a name written
// without quotes; nullopt for a folder, a path, an alias that is not there
// or an alias file that cannot be read (said when the database is used).
std::optional<UnquotedNames> AliasSqlNames(const AliasFile& aliasFile, std::string_view database);

} // namespace velkar
