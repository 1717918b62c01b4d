#pragma once
#include <string>

namespace velkar {

// Where the tables of an alias or folder are, as plain values: what a
// generated program needs to reach them on its own. Resolved by the engine
// layer; read by the generator, which opens nothing.
enum class StorageKind { Unknown, Folder, Sqlite, Firebird, Postgres };

struct StoragePlace {
    StorageKind kind = StorageKind::Unknown;
    // UTF-8: the folder, the SQLite file, the Firebird database (a file for
    // the engine in the process, or the path on its server) or the
    // PostgreSQL database name.
    std::string database;
    std::string host;   // empty: a file, or the server's default socket
    int port = -1;      // -1: the driver's default
    std::string user;   // never a password: that is asked when the program runs
    std::string schema; // UTF-8, PostgreSQL: where the tables are; empty: the server's search path
};

} // namespace velkar
