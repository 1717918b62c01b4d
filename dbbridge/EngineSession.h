#pragma once
#include <filesystem>

#include "AliasFile.h"
#include "ServerLogin.h"
#include "Session.h"
#include "SqlConnection.h"
#include "StoragePlace.h"
#include "StoredNames.h"

namespace velkar {

// The session on real storage: folders of Paradox, dBASE and text tables,
// and the aliases of the alias file (SQLite files, Firebird databases and
// PostgreSQL servers through Qt SQL, folders). Logins given for servers are
// kept in memory for the life of the session.
class EngineSession : public Session {
public:
    // aliasFile defaults to aliases.ini in the program's folder.
    EngineSession();
    explicit EngineSession(std::filesystem::path aliasFile);

    std::vector<std::string> DatabaseNames() const override;
    using Session::TableNames;
    std::vector<std::string> TableNames(std::string_view database,
                                        std::vector<std::string>& leftOut) const override;
    TableLocation Locate(std::string_view database, std::string_view table, TableType type) const override;
    std::optional<UnquotedNames> SqlNames(std::string_view database) const override;
    // Where the tables of database (an alias or a folder) are, without
    // opening anything: the place a generated program connects to. Throws
    // EngineError as opening it would for a name that is neither.
    StoragePlace Storage(std::string_view database) const;

    // The code page names are read in from Paradox and dBASE tables that
    // declare none, over an alias's CodePage= setting; nullopt: the alias's
    // setting, else DefaultUndeclaredCodePage.
    void SetUndeclaredCodePage(std::optional<unsigned> codePage) override { chosenCodePage_ = codePage; }
    // Who is asked for a server's password; none: a server that wants one fails.
    void SetLoginProvider(LoginProvider* provider) { logins_.SetProvider(provider); }

private:
    enum class Kind { Folder, Sqlite, Firebird, Postgres };
    struct Place {
        Kind kind = Kind::Folder;
        std::filesystem::path path; // the folder, or the SQLite file
        ConnectionSettings server;  // Firebird and PostgreSQL
        std::string schema;         // PostgreSQL
        // Folders: the code page of names in tables that declare none.
        unsigned undeclaredCodePage = DefaultUndeclaredCodePage;
    };
    std::unique_ptr<TableDriver> SqlDriver(const Place& place) const;
    static Place FirebirdPlace(const Alias& alias, const std::filesystem::path& aliasFolder);
    Place Resolve(std::string_view database) const;
    Place ResolveAlias(const Alias& alias) const;

    AliasFile aliases_;
    std::optional<unsigned> chosenCodePage_;
    mutable LoginCache logins_;
};

// Sorts table or alias names without regard to case (Windows-1251).
void SortNames(std::vector<std::string>& names);

} // namespace velkar
