#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DescriptionRecords.h"
#include "SqlNames.h"
#include "TableDriver.h"

namespace velkar {

// Where a table lives: the driver of its storage and its full name there
// (a file table's name with its extension).
struct TableLocation {
    std::unique_ptr<TableDriver> driver;
    std::string table;
};

// The engine as the window and the command line see it: the databases it
// knows and their tables. A database name is an alias, a folder, or empty for
// the current working directory; a name with a path separator is always a
// folder. All names are Windows-1251; failures are EngineError.
class Session {
public:
    virtual ~Session() = default;
    // The alias names, sorted.
    virtual std::vector<std::string> DatabaseNames() const = 0;
    // The tables of a database, sorted without regard to case; file tables
    // carry their extension (".DB", ".DBF", ".TXT"), SQL tables none. A name
    // that cannot be a table of it (a file named with a path separator) is
    // left out, and why is added to leftOut (UTF-8), so one odd file does not
    // hide the others.
    virtual std::vector<std::string> TableNames(std::string_view database,
                                                std::vector<std::string>& leftOut) const = 0;
    // The same, for callers that do not say what was left out.
    std::vector<std::string> TableNames(std::string_view database) const {
        std::vector<std::string> leftOut;
        return TableNames(database, leftOut);
    }
    // The storage of a table of that name and type. In a folder the type (or,
    // for ttDefault, the extension) picks the driver, and a name without an
    // extension gets the type's one (ttDefault: a Paradox table, ".DB").
    // A SQL database takes the table of a description as SqlTableName
    // names it (no file extension).
    virtual TableLocation Locate(std::string_view database, std::string_view table, TableType type) const = 0;
    // How a SQL database (SQLite, Firebird, PostgreSQL) reads unquoted names;
    // nullopt for a folder of file tables and a database not found. Its
    // tables are described under their own spelling, not in upper case.
    virtual std::optional<UnquotedNames> SqlNames(std::string_view database) const = 0;
    // The code page names are read in from tables that declare none (Paradox
    // 3.x, dBASE without a language driver mark), over what an alias sets;
    // nullopt leaves it to the alias, else to the default.
    virtual void SetUndeclaredCodePage(std::optional<unsigned> codePage) = 0;
};

} // namespace velkar
