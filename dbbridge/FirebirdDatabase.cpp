// Creating a Firebird database file and the settings of a Firebird alias.
#include <ibase.h>

#include <cctype>
#include <cstdint>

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

void PutInt(std::string& packet, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        packet += char((value >> shift) & 0xFF);
}

// An opaque XDR value: its length, its bytes, zeros up to a multiple of 4.
void PutBytes(std::string& packet, const std::string& bytes) {
    PutInt(packet, std::uint32_t(bytes.size()));
    packet += bytes;
    packet.append((4 - bytes.size() % 4) % 4, '\0');
}

// The first packet of the Firebird wire protocol (op_connect for an attach,
// one protocol offered): any Firebird server answers it at once, accepting
// or refusing, which tells a working server from a silent listener without
// waiting for the client library's own timeout of minutes.
std::string ConnectPacket(const std::string& path) {
    constexpr std::uint32_t opConnect = 1, opAttach = 19, connectVersion3 = 3, archGeneric = 1;
    constexpr std::uint32_t protocolVersion10 = 10, ptypeRpc = 2, ptypeBatchSend = 3, weight = 2;
    std::string packet;
    for (std::uint32_t v : {opConnect, opAttach, connectVersion3, archGeneric})
        PutInt(packet, v);
    PutBytes(packet, path);
    PutInt(packet, 1); // protocols offered
    PutBytes(packet, "");
    for (std::uint32_t v : {protocolVersion10, archGeneric, ptypeRpc, ptypeBatchSend, weight})
        PutInt(packet, v);
    return packet;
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
        s.probeGreeting = ConnectPacket(databaseUtf8.substr(colon + 1));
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
                      Literal(userUtf8.empty() ? std::string("SYSDBA") : userUtf8) +
                      " DEFAULT CHARACTER SET " + charset;
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.c_str(), SQL_DIALECT_V6, nullptr) != 0)
        throw EngineError("Unable to create the Firebird database " + file.string() + ": " +
                          StatusText(status));
    isc_detach_database(status, &db);
}

} // namespace velkar
