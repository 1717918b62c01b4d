#pragma once
#include <filesystem>

#include "AliasFile.h"
#include "Session.h"
#include "StoredNames.h"

namespace velkar {

// The session on real storage: folders of Paradox, dBASE and text tables,
// and the aliases of the alias file (SQLite files through Qt SQL, folders).
class EngineSession : public Session {
public:
    // aliasFile defaults to aliases.ini in the program's folder.
    EngineSession();
    explicit EngineSession(std::filesystem::path aliasFile);

    std::vector<std::string> DatabaseNames() const override;
    std::vector<std::string> TableNames(std::string_view database) const override;
    TableLocation Locate(std::string_view database, std::string_view table, TableType type) const override;

    // The code page names are read in from Paradox and dBASE tables that
    // declare none (DefaultUndeclaredCodePage unless set).
    void SetUndeclaredCodePage(unsigned codePage) { undeclaredCodePage_ = codePage; }

private:
    struct Place {
        bool sqlite = false;
        std::filesystem::path path; // the folder, or the SQLite file
    };
    Place Resolve(std::string_view database) const;

    AliasFile aliases_;
    unsigned undeclaredCodePage_ = DefaultUndeclaredCodePage;
};

// Sorts table or alias names without regard to case (Windows-1251).
void SortNames(std::vector<std::string>& names);

} // namespace velkar
