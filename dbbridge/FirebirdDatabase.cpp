// Creating a Firebird database file and the settings of a Firebird alias.
#include <ibase.h>

#include <cctype>

#include "EngineError.h"
#include "FirebirdDriver.h"

namespace velkar {

namespace fs = std::filesystem;

namespace {

std::string StatusText(const ISC_STATUS* status) {
    std::string text;
    char buffer[512];
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        text += (text.empty() ? "" : "; ") + std::string(buffer);
    return text;
}

// A literal of the engine's SQL: quotes doubled.
std::string Literal(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

bool IsServerDatabase(const std::string& database) {
    std::size_t colon = database.find(':');
    // "C:\..." is a drive letter; a path starting with a separator is a file.
    return colon != std::string::npos && colon > 1 && database[0] != '/' && database[0] != '\\';
}

} // namespace

ConnectionSettings FirebirdSettings(const std::string& aliasUtf8, const std::string& databaseUtf8,
                                    const std::string& userUtf8, const fs::path& baseFolder) {
    ConnectionSettings s;
    s.driver = QStringLiteral("QIBASE");
    s.alias = aliasUtf8;
    s.user = QString::fromStdString(userUtf8.empty() ? std::string("SYSDBA") : userUtf8);
    // Names and text come and go as UTF-8 whatever the database's own character set.
    s.options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    if (IsServerDatabase(databaseUtf8)) {
        std::size_t colon = databaseUtf8.find(':');
        std::string host = databaseUtf8.substr(0, colon);
        s.port = 3050;
        if (std::size_t slash = host.find('/'); slash != std::string::npos) {
            try {
                s.port = std::stoi(host.substr(slash + 1));
            } catch (const std::exception&) {
                throw EngineError("Alias " + aliasUtf8 + ": the port in " + databaseUtf8 + " is no number");
            }
            host.resize(slash);
        }
        s.host = QString::fromStdString(host);
        s.database = QString::fromStdString(databaseUtf8.substr(colon + 1));
        s.place = "the Firebird server " + host + ":" + std::to_string(s.port) + " (database " +
                  databaseUtf8.substr(colon + 1) + ")";
        s.probeHost = true;
        return s;
    }
    fs::path file(databaseUtf8);
    if (file.is_relative())
        file = baseFolder / file;
    s.database = QString::fromStdString(file.string());
    s.place = "the Firebird database " + file.string();
    return s;
}

void CreateFirebirdDatabase(const fs::path& file, const std::string& charset, const std::string& userUtf8) {
    for (char c : charset)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            throw EngineError("The character set " + charset + " of " + file.string() + " is no name");
    std::string sql = "CREATE DATABASE " + Literal(file.string()) + " USER " +
                      Literal(userUtf8.empty() ? std::string("SYSDBA") : userUtf8) + " DEFAULT CHARACTER SET " +
                      charset;
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.c_str(), SQL_DIALECT_V6, nullptr) != 0)
        throw EngineError("Unable to create the Firebird database " + file.string() + ": " + StatusText(status));
    isc_detach_database(status, &db);
}

} // namespace velkar
