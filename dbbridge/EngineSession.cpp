#include "EngineSession.h"

#include <algorithm>
#include <system_error>

#include "DbaseDriver.h"
#include "EngineError.h"
#include "EngineMessages.h"
#include "FirebirdDriver.h"
#include "NameTables.h"
#include "ParadoxDriver.h"
#include "PostgresDriver.h"
#include "SqliteDriver.h"
#include "TableFiles.h"
#include "TableName.h"
#include "TextTableDriver.h"
#include "platform/Win1251.h"

namespace velkar {

namespace fs = std::filesystem;

namespace {

fs::path FromAliasFolder(const fs::path& aliasFile, const std::string& setting) {
    fs::path p(Win1251ToUtf8(setting));
    return p.is_absolute() ? p : aliasFile.parent_path() / p;
}

// The extension each table type of a folder stands for.
std::string_view TypeExtension(TableType type) {
    switch (type) {
    case ttDBase:
        return ".DBF";
    case ttASCII:
        return ".TXT";
    default:
        return ".DB";
    }
}

TableType TypeOfExtension(const std::string& ext) {
    if (ext == ".DBF")
        return ttDBase;
    if (ext == ".TXT")
        return ttASCII;
    return ttParadox; // .DB, and any other extension, as the engine's default
}

} // namespace

EngineSession::EngineSession() : EngineSession(DefaultAliasFile()) {}

EngineSession::EngineSession(fs::path aliasFile) : aliases_(std::move(aliasFile)) {}

std::vector<std::string> EngineSession::DatabaseNames() const {
    std::vector<std::string> names;
    for (const auto& alias : aliases_.Load())
        names.push_back(alias.name);
    SortNames(names);
    return names;
}

EngineSession::Place EngineSession::Resolve(std::string_view database) const {
    if (database.empty())
        return {Kind::Folder, fs::current_path(), {}, {}};
    // A name with a path separator is a folder even when an alias has that name.
    bool path = database.find_first_of("/\\") != std::string_view::npos;
    std::vector<Alias> aliases = path ? std::vector<Alias>{} : aliases_.Load();
    if (const Alias* alias = FindAlias(aliases, database)) {
        aliases_.WriteDefaultIfMissing();
        Place place = ResolveAlias(*alias);
        // Checked for every alias, so that a wrong value never waits for a
        // table without a code page to show.
        place.undeclaredCodePage = aliases_.UndeclaredCodePage(*alias).value_or(DefaultUndeclaredCodePage);
        return place;
    }
    fs::path folder(Win1251ToUtf8(database));
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return {Kind::Folder, folder, {}, {}};
    throw EngineError("Database " + Utf8(database) + " not found: it is no alias of " +
                      aliases_.Path().string() + " and no folder");
}

EngineSession::Place EngineSession::ResolveAlias(const Alias& alias) const {
    if (alias.driver == "SQLITE")
        return {Kind::Sqlite, FromAliasFolder(aliases_.Path(), alias.Setting("DATABASE")), {}, {}};
    if (alias.driver == "STANDARD")
        return {Kind::Folder, FromAliasFolder(aliases_.Path(), alias.Setting("PATH")), {}, {}};
    if (alias.driver == "FIREBIRD")
        return FirebirdPlace(alias, aliases_.Path().parent_path());
    if (alias.driver == "POSTGRESQL") {
        Place place;
        place.kind = Kind::Postgres;
        place.server =
            PostgresSettings(Utf8(alias.name), Utf8(alias.Setting("HOST")), Utf8(alias.Setting("PORT")),
                             Utf8(alias.Setting("DATABASE")), Utf8(alias.Setting("USER")));
        place.schema = Utf8(alias.Setting("SCHEMA"));
        return place;
    }
    throw EngineError("Alias " + Utf8(alias.name) + " in " + aliases_.Path().string() +
                      ": unknown driver \"" + Utf8(alias.driver) +
                      "\" (known: SQLITE, STANDARD, FIREBIRD, POSTGRESQL)");
}

std::vector<std::string> EngineSession::TableNames(std::string_view database,
                                                   std::vector<std::string>& leftOut) const {
    Place place = Resolve(database);
    std::vector<std::string> names;
    if (place.kind == Kind::Sqlite) {
        names = SqliteDriver(place.path).ListTables();
    } else if (place.kind != Kind::Folder) {
        names = SqlDriver(place)->ListTables();
    } else {
        for (auto list : {ParadoxDriver(place.path).ListTables(), DbaseDriver(place.path).ListTables(),
                          TextTableDriver(place.path).ListTables()})
            names.insert(names.end(), list.begin(), list.end());
    }
    // A SQL table may be named anything; one whose name would lead out of a
    // folder is left out here too, before it is described or created elsewhere.
    std::erase_if(names, [&](const std::string& name) {
        try {
            CheckTableName(name);
            return false;
        } catch (const EngineError& e) {
            leftOut.push_back(std::string(e.what()) + "; it is left out");
            return true;
        }
    });
    SortNames(names);
    return names;
}

TableLocation EngineSession::Locate(std::string_view database, std::string_view table, TableType type) const {
    CheckTableName(table);
    Place place = Resolve(database);
    // A description made from a file table keeps its extension; the SQL
    // table it stands for has none, and the generated statements name it so.
    if (place.kind == Kind::Sqlite)
        return {std::make_unique<SqliteDriver>(place.path), SqlTableName(table)};
    if (place.kind != Kind::Folder)
        return {SqlDriver(place), SqlTableName(table)};
    std::string ext = ExtensionOf(table);
    std::string name(table);
    TableType kind = type == ttDefault ? TypeOfExtension(ext) : type;
    if (ext.empty())
        name += TypeExtension(kind);
    else if (type != ttDefault && TypeOfExtension(ext) != type &&
             (ext == ".DB" || ext == ".DBF" || ext == ".TXT"))
        throw EngineError(TableMessage(table, "the table type " + std::string(TableTypeNames[type]) +
                                                  " does not fit the extension " + ext));
    const unsigned codePage = chosenCodePage_.value_or(place.undeclaredCodePage);
    switch (kind) {
    case ttDBase:
        return {std::make_unique<DbaseDriver>(place.path, codePage), name};
    case ttASCII:
        return {std::make_unique<TextTableDriver>(place.path), name};
    default:
        return {std::make_unique<ParadoxDriver>(place.path, codePage), name};
    }
}

std::optional<UnquotedNames> EngineSession::SqlNames(std::string_view database) const {
    return AliasSqlNames(aliases_, database);
}

StoragePlace EngineSession::Storage(std::string_view database) const {
    const Place place = Resolve(database);
    StoragePlace storage;
    switch (place.kind) {
    case Kind::Folder:
        storage.kind = StorageKind::Folder;
        storage.database = fs::absolute(place.path).string();
        return storage;
    case Kind::Sqlite:
        storage.kind = StorageKind::Sqlite;
        storage.database = fs::absolute(place.path).string();
        return storage;
    case Kind::Firebird:
        storage.kind = StorageKind::Firebird;
        break;
    case Kind::Postgres:
        storage.kind = StorageKind::Postgres;
        break;
    }
    storage.database = place.server.database.toStdString();
    storage.host = place.server.host.toStdString();
    storage.port = place.server.port;
    storage.user = place.server.user.toStdString();
    storage.schema = place.schema;
    return storage;
}

// A Firebird alias: Database is a file for the engine in the process (made
// on first use with the alias's CharSet, WIN1251 by default, as SQLite files
// are) or host[/port]:path on a server.
EngineSession::Place EngineSession::FirebirdPlace(const Alias& alias, const fs::path& aliasFolder) {
    std::string database = Win1251ToUtf8(alias.Setting("DATABASE"));
    if (database.empty())
        throw EngineError("Alias " + Utf8(alias.name) +
                          ": Database= is missing (a file, or host[/port]:path)");
    Place place;
    place.kind = Kind::Firebird;
    place.server =
        FirebirdSettings(Utf8(alias.name), database, Win1251ToUtf8(alias.Setting("USER")), aliasFolder);
    if (place.server.host.isEmpty()) {
        fs::path file(place.server.database.toStdString());
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            std::string charset = alias.Setting("CHARSET");
            CreateFirebirdDatabase(file, charset.empty() ? std::string("WIN1251") : charset,
                                   place.server.user.toStdString());
        }
    }
    return place;
}

std::unique_ptr<TableDriver> EngineSession::SqlDriver(const Place& place) const {
    if (place.kind == Kind::Postgres)
        return std::make_unique<PostgresDriver>(place.server, logins_, place.schema);
    return std::make_unique<FirebirdDriver>(place.server, logins_);
}

void SortNames(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Bytes compare unsigned, so Cyrillic names sort after Latin ones.
        auto less = [](const std::string& x, const std::string& y) {
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char c, char d) {
                return static_cast<unsigned char>(c) < static_cast<unsigned char>(d);
            });
        };
        std::string ua = UpperCase1251(a), ub = UpperCase1251(b);
        return ua != ub ? less(ua, ub) : less(a, b);
    });
}

} // namespace velkar
