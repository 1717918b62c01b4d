#pragma once
#include <string_view>

namespace velkar {

// Refuses a table name that could lead out of its database once it becomes a
// file name: a path separator (so also an absolute path), "." or "..", or a
// NUL byte. Every table operation of the session passes its name through
// here, in folders and in aliases alike, so a table's name never decides
// where files go outside the database. Throws EngineError.
void CheckTableName(std::string_view table);

} // namespace velkar
