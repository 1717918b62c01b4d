#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Session.h"

namespace velkar {

// The one rule for the database name of the Description page: listing,
// describing and creating use the alias text in alias mode and the directory
// text as shown otherwise, so a table is created where the page shows the
// user's tables. Texts are taken unchanged.
std::string DatabaseNameForListing(bool aliasMode, std::string_view aliasText,
                                   std::string_view directoryText);

// The alias names for the alias box, sorted.
std::vector<std::string> ListDatabaseNames(const Session& session);
// The table list of a database: names as stored, file tables with their
// extension, sorted. Throws EngineError for a database that cannot be opened.
std::vector<std::string> ListTableNames(const Session& session, std::string_view database);
// The same, saying which names were left out and why (UTF-8, one line each).
std::vector<std::string> ListTableNames(const Session& session, std::string_view database,
                                        std::vector<std::string>& leftOut);

} // namespace velkar
