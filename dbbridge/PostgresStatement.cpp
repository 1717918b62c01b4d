/*
 * Sends one SQL text over the libpq connection that Qt already holds and turns the outcome into a
 * string. The native handle is taken out of the QSqlDatabase first, so the statement runs in the
 * same server session, and inside any transaction open there.
 */
#include "PostgresStatement.h"

#include <QSqlDriver>
#include <QVariant>
#include <cstring>
#include <libpq-fe.h>

namespace velkar {

namespace {

// The connection under Qt's driver; Qt names its type by the struct or by
// the typedef, depending on how it was built.
PGconn* NativeConnection(const QSqlDatabase& db) {
    QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    const char* type = handle.typeName();
    if (!type || (std::strcmp(type, "PGconn*") != 0 && std::strcmp(type, "pg_conn*") != 0))
        return nullptr;
    // constData() points at the stored pointer, not at the connection, hence the extra level of
    // indirection.
    return *static_cast<PGconn* const*>(handle.constData());
}

std::string Trimmed(const char* text) {
    return QString::fromUtf8(text ? text : "").trimmed().toStdString();
}

} // namespace

std::string RunOnePostgresStatement(const QSqlDatabase& db, const QString& sql) {
    PGconn* connection = NativeConnection(db);
    if (!connection)
        return "the connection is not an open PostgreSQL connection";
    QByteArray text = sql.toUtf8();
    PGresult* result = PQexecParams(connection, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    std::string reason;
    // The message is copied into reason before PQclear frees the result that owns it; without a
    // result, the connection holds the text.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        reason = result ? Trimmed(PQresultErrorMessage(result)) : Trimmed(PQerrorMessage(connection));
    PQclear(result);
    return reason;
}

} // namespace velkar
