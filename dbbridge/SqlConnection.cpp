/*
 * Opens, uses and closes one named connection in Qt's connection registry. The object keeps just
 * the name: each call looks the connection up by it, and the destructor removes it. Opening may
 * take two attempts, the first with the remembered login or an empty password, the second with a
 * login asked from the provider. Statements then run through that connection, and failures,
 * including those of transactions, become EngineError.
 */
#include "SqlConnection.h"

#include <QSqlError>
#include <atomic>

#include "EngineError.h"
#include "HostProbe.h"
#include "PostgresStatement.h"

namespace velkar {

namespace {

// Makes every registry name differ, even for connections made on several threads; the first QPSQL
// one is "velkar-QPSQL-1".
std::atomic<int> connectionCount{0};

std::string Reason(const QSqlError& error) {
    // Qt refuses a SQLite text of several statements itself, and adds
    // SQLite's text of the last code, which is then "not an error".
    if (error.databaseText() == QLatin1String("not an error"))
        return error.driverText().trimmed().toStdString();
    return error.text().trimmed().toStdString();
}

[[noreturn]] void LoginFailed(const ConnectionSettings& s, const QString& user, const QString& reason) {
    throw EngineError("Alias " + s.alias + ": " + s.place + " refused the login of user " +
                      user.toStdString() + ": wrong user name or password (" +
                      reason.trimmed().toStdString() + ")");
}

} // namespace

// Looks for a mark anywhere in the reason, ignoring case. "FATAL: password authentication failed
// for user" matches the first; a text with none of them counts as a connection failure, for which
// no login is asked.
bool IsLoginRefusal(const QString& reason) {
    static const char* const marks[] = {
        "password authentication failed",         // PostgreSQL
        "no password supplied",                   // libpq, when the server asks for one
        "user name and password are not defined", // Firebird
    };
    for (const char* mark : marks)
        if (reason.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    return false;
}

SqlConnection::SqlConnection(const ConnectionSettings& s, LoginCache& logins) {
    name_ = QStringLiteral("velkar-%1-%2").arg(s.driver).arg(++connectionCount);
    // The probe runs before anything is registered under name_, so throwing here leaves nothing to
    // remove.
    if (s.probeHost) {
        constexpr int connectSeconds = 5, answerSeconds = 10;
        std::string problem =
            ProbeHost(s.host.toStdString(), s.port, connectSeconds, s.probeGreeting, answerSeconds);
        if (!problem.empty())
            throw EngineError("Alias " + s.alias + ": " + s.place + " cannot be reached: " + problem);
    }
    QString error;
    std::optional<Login> known = logins.Find(s.alias);
    QString user = known ? QString::fromStdString(known->user) : s.user;
    // With no remembered login the password is empty, so a server that needs none opens without a
    // question.
    if (TryOpen(s, user, known ? QString::fromStdString(known->password) : QString(), error))
        return;
    if (!IsLoginRefusal(error))
        throw EngineError("Alias " + s.alias + ": unable to connect to " + s.place + ": " +
                          error.trimmed().toStdString());
    // A refused remembered login is dropped and reported, not asked for again here; the next
    // connection to this alias finds no login in the cache and can reach the provider.
    if (known) {
        logins.Forget(s.alias);
        LoginFailed(s, user, error);
    }
    std::optional<Login> given =
        logins.Provider() ? logins.Provider()->AskLogin(s.alias, user.toStdString()) : std::nullopt;
    if (!given)
        throw EngineError("Alias " + s.alias + ": " + s.place + " asks for the password of user " +
                          user.toStdString() + ", and none was given");
    user = QString::fromStdString(given->user);
    if (!TryOpen(s, user, QString::fromStdString(given->password), error)) {
        if (IsLoginRefusal(error))
            LoginFailed(s, user, error);
        throw EngineError("Alias " + s.alias + ": unable to connect to " + s.place + ": " +
                          error.trimmed().toStdString());
    }
    // Stored only after a successful open, so a mistyped password is never remembered.
    logins.Remember(s.alias, std::move(*given));
}

SqlConnection::SqlConnection(const QString& driver, const QString& database, const std::string& failure) {
    name_ = QStringLiteral("velkar-%1-%2").arg(driver).arg(++connectionCount);
    ConnectionSettings settings;
    settings.driver = driver;
    settings.database = database;
    QString error;
    if (!TryOpen(settings, QString(), QString(), error))
        throw EngineError(failure + ": " + error.toStdString());
}

// On failure, fills error and takes the name out of the registry again. That lets the constructor
// retry under the same name, and it is needed because the destructor does not run when a
// constructor throws.
bool SqlConnection::TryOpen(const ConnectionSettings& s, const QString& user, const QString& password,
                            QString& error) {
    bool open = false;
    {
        // The inner block destroys db before removeDatabase below, which requires that no
        // QSqlDatabase copy of the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, name_);
        if (!db.isValid()) {
            error = QStringLiteral("the Qt SQL driver %1 is not installed").arg(s.driver);
        } else {
            db.setHostName(s.host);
            db.setPort(s.port);
            db.setDatabaseName(s.database);
            db.setUserName(user);
            db.setPassword(password);
            db.setConnectOptions(s.options);
            open = db.open();
            if (!open)
                error = db.lastError().text();
            db.setPassword(QString()); // the open connection needs it no more
        }
    }
    if (!open)
        QSqlDatabase::removeDatabase(name_);
    return open;
}

SqlConnection::~SqlConnection() {
    {
        // Passing false keeps Qt from opening the connection on lookup. The block again ends db's
        // life before the removal; queries returned by Run or Select should be gone by then too.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase SqlConnection::Db() const {
    return QSqlDatabase::database(name_, false);
}

QSqlQuery SqlConnection::Run(const QString& sql, const std::string& failure) const {
    QSqlQuery query(Db());
    // Must be set before exec to take effect; rows can then be read only once, front to back, and
    // need not be cached.
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw EngineError(failure + ": " + Reason(query.lastError()));
    return query;
}

void SqlConnection::Execute(const QString& sql, const std::string& failure) const {
    QSqlDatabase db = Db();
    if (db.driverName() != QLatin1String("QPSQL")) {
        Run(sql, failure);
        return;
    }
    std::string reason = RunOnePostgresStatement(db, sql);
    if (!reason.empty())
        throw EngineError(failure + ": " + reason);
}

QSqlQuery SqlConnection::Select(const QString& sql, const QVariantList& values,
                                const std::string& failure) const {
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EngineError(failure + ": " + Reason(query.lastError()));
    // Values bind by position: the first goes to the first "?", the second to the next.
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw EngineError(failure + ": " + Reason(query.lastError()));
    return query;
}

void SqlConnection::InTransaction(const std::function<void()>& work, const std::string& failure) const {
    QSqlDatabase db = Db();
    if (!db.transaction())
        throw EngineError(failure + ": " + Reason(db.lastError()));
    try {
        work();
    } catch (...) {
        // The result of the rollback is not checked, so the caller gets the exception thrown by
        // work, whatever its type.
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        // Read before the rollback, which may replace the connection's last error.
        std::string reason = Reason(db.lastError());
        db.rollback();
        throw EngineError(failure + ": " + reason);
    }
}

} // namespace velkar
