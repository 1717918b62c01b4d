/*
 * Picks the database name from the page's texts and passes list requests on to the Session, whose
 * results and exceptions reach the caller unchanged.
 */
#include "usecases/TableLists.h"

namespace velkar {

std::string DatabaseNameForListing(bool aliasMode, std::string_view aliasText,
                                   std::string_view directoryText) {
    // Copies the chosen view, so the result can outlive the caller's text.
    return std::string(aliasMode ? aliasText : directoryText);
}

std::vector<std::string> ListDatabaseNames(const Session& session) {
    return session.DatabaseNames();
}

std::vector<std::string> ListTableNames(const Session& session, std::string_view database) {
    return session.TableNames(database);
}

std::vector<std::string> ListTableNames(const Session& session, std::string_view database,
                                        std::vector<std::string>& leftOut) {
    return session.TableNames(database, leftOut);
}

} // namespace velkar
