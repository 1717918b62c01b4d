#pragma once
#include <QProcess>
#include <QString>
#include <filesystem>
#include <string>

#include "FirebirdDriver.h"
#include "ServerLogin.h"

namespace velkar::test {

// Runs an isql-fb script on a Firebird database as another program would;
// returns its output, or the failure in place of it.
inline std::string RunIsql(const std::string& database, const std::string& script,
                           const std::string& user = "SYSDBA", const std::string& password = "") {
    QProcess isql;
    QStringList args{QStringLiteral("-q"),   QStringLiteral("-b"),    QStringLiteral("-ch"),
                     QStringLiteral("UTF8"), QStringLiteral("-user"), QString::fromStdString(user)};
    if (!password.empty())
        args << QStringLiteral("-password") << QString::fromStdString(password);
    if (!database.empty())
        args << QString::fromStdString(database);
    isql.start(QStringLiteral("isql-fb"), args);
    isql.write(QByteArray::fromStdString(script + "\nCOMMIT;\n"));
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
        return "isql-fb failed: " + isql.readAllStandardError().toStdString() +
               isql.readAllStandardOutput().toStdString();
    return isql.readAllStandardOutput().toStdString();
}

// A login provider with a scripted answer that counts its questions.
class ScriptedLogin : public LoginProvider {
public:
    std::optional<Login> answer;
    int asked = 0;
    std::string askedAlias, askedUser;
    std::optional<Login> AskLogin(const std::string& alias, const std::string& user) override {
        ++asked;
        askedAlias = alias;
        askedUser = user;
        return answer;
    }
};

// An embedded Firebird database file, made empty (WIN1251) when missing.
inline std::unique_ptr<FirebirdDriver> EmbeddedFirebird(const std::filesystem::path& file,
                                                        LoginCache& logins) {
    if (!std::filesystem::exists(file))
        CreateFirebirdDatabase(file, "WIN1251", "");
    return std::make_unique<FirebirdDriver>(FirebirdSettings("TEST", file.string(), "", file.parent_path()),
                                            logins);
}

} // namespace velkar::test

#include <cstdlib>
#include <fstream>
#include <map>

namespace velkar::test {

// What scripts/test-servers.sh wrote about the servers it started, from
// servers.env in $VELKAR_TEST_SERVERS_DIR (/tmp/velkar-test-servers by default).
class TestServers {
public:
    TestServers() {
        const char* dir = std::getenv("VELKAR_TEST_SERVERS_DIR");
        std::ifstream in(std::filesystem::path(dir && *dir ? dir : "/tmp/velkar-test-servers") /
                         "servers.env");
        std::string line;
        while (std::getline(in, line)) {
            std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            std::string value = line.substr(eq + 1);
            if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
                value = value.substr(1, value.size() - 2);
            vars_[line.substr(0, eq)] = value;
        }
    }
    std::string Get(const std::string& key) const {
        auto it = vars_.find(key);
        return it == vars_.end() ? std::string() : it->second;
    }
    // Why the tests of a server (prefix "VELKAR_TEST_PG") cannot run, or "".
    std::string Missing(const std::string& prefix) const {
        if (vars_.empty())
            return "no test servers are running: start them with scripts/test-servers.sh start";
        if (!Get(prefix + "_SKIP").empty())
            return "the test server could not be started: " + Get(prefix + "_SKIP");
        return {};
    }

private:
    std::map<std::string, std::string> vars_;
};

// Runs a psql script over the trusted local socket of the test server, in
// schema (made by the caller) when one is given, as another program would.
// Returns the output, or the failure in place of it.
inline std::string RunPsql(const TestServers& servers, const std::string& schema, const std::string& script) {
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
                QString::fromStdString(servers.Get("VELKAR_TEST_PG_SOCKET")), QStringLiteral("-p"),
                QString::fromStdString(servers.Get("VELKAR_TEST_PG_PORT")), QStringLiteral("-U"),
                QString::fromStdString(servers.Get("VELKAR_TEST_PG_USER")), QStringLiteral("-d"),
                QString::fromStdString(servers.Get("VELKAR_TEST_PG_DATABASE"))});
    std::string path = schema.empty() ? std::string() : "SET search_path TO " + schema + ";\n";
    psql.write(QByteArray::fromStdString(path + script + "\n"));
    psql.closeWriteChannel();
    if (!psql.waitForFinished(60000) || psql.exitCode() != 0)
        return "psql failed: " + psql.readAllStandardError().toStdString();
    return psql.readAllStandardOutput().toStdString();
}

// The aliases.ini lines of a PostgreSQL alias of the test server, in schema.
inline std::string PostgresAlias(const TestServers& servers, const std::string& name, const std::string& host,
                                 const std::string& schema) {
    return "[" + name + "]\r\nDriver=POSTGRESQL\r\nHost=" + host +
           "\r\nPort=" + servers.Get("VELKAR_TEST_PG_PORT") +
           "\r\nDatabase=" + servers.Get("VELKAR_TEST_PG_DATABASE") +
           "\r\nUser=" + servers.Get("VELKAR_TEST_PG_USER") + "\r\nSchema=" + schema + "\r\n";
}

} // namespace velkar::test
