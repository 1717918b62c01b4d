#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <string>

#include "ServerLogin.h"

namespace velkar {

// Where a Qt SQL connection goes. Nothing here is a secret: the password
// comes from the login cache or the user, never from settings.
struct ConnectionSettings {
    QString driver; // QIBASE, QPSQL
    QString host;   // empty: a local file (Firebird) or the default socket (PostgreSQL)
    int port = -1;
    QString database;
    QString user;
    QString options;           // the driver's connect options, no password among them
    std::string alias;         // UTF-8, for messages and the login cache
    std::string place;         // UTF-8, "the Firebird server db:3050", for messages
    bool probeHost = false;    // check that host:port answers before connecting (a client without a timeout)
    std::string probeGreeting; // sent by the check: the server must answer it (empty: connecting is enough)
};

// One open connection of its own name, closed and removed with the object.
// Opening tries the remembered login, or none; when the server asks for a
// password it asks the cache's provider once. Failures are EngineError texts
// naming the alias and never holding the password.
class SqlConnection {
public:
    SqlConnection(const ConnectionSettings& settings, LoginCache& logins);
    // A connection that asks for no login (a SQLite file); when it does not
    // open, throws EngineError "failure: reason".
    SqlConnection(const QString& driver, const QString& database, const std::string& failure);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    QSqlDatabase Db() const;
    // Runs a statement; throws EngineError "failure: reason". On PostgreSQL
    // Qt runs every statement of the text: there only Execute and Select.
    QSqlQuery Run(const QString& sql, const std::string& failure) const;
    // Runs one statement that returns no rows, and never more than one
    // whatever the text holds: Firebird and SQLite prepare one (Qt refuses a
    // SQLite text of several), PostgreSQL's goes through libpq's extended
    // protocol. Throws EngineError "failure: reason".
    void Execute(const QString& sql, const std::string& failure) const;
    // Runs a statement with bound values (placeholders "?").
    QSqlQuery Select(const QString& sql, const QVariantList& values, const std::string& failure) const;
    // Runs work in one transaction: committed when it returns, rolled back when it throws.
    void InTransaction(const std::function<void()>& work, const std::string& failure) const;

private:
    bool TryOpen(const ConnectionSettings& settings, const QString& user, const QString& password,
                 QString& error);
    QString name_;
};

// True when the server's reason says the login was refused (a wrong or missing password).
bool IsLoginRefusal(const QString& reason);

} // namespace velkar
