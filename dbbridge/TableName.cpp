/*
 * Throws for table names that would leave the database folder as a file name.
 */
#include "TableName.h"

#include "EngineError.h"
#include "EngineMessages.h"

namespace velkar {

void CheckTableName(std::string_view table) {
    // The length 3 is needed: without it the set would end before its NUL byte.
    bool leaves = table.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
                  table == "." || table == "..";
    if (leaves)
        throw EngineError(TableMessage(table, "a table name cannot lead out of its database: it may hold no "
                                              "path separator (/ or \\) and be neither \".\" nor \"..\""));
}

} // namespace velkar
