#pragma once
#include <QSqlDatabase>
#include <QString>
#include <string>

namespace velkar {

// Runs sql on an open QPSQL connection as exactly one statement, through
// libpq's extended query protocol, which refuses a text of several.
// Qt's QPSQL driver cannot: its exec sends the text as a simple query,
// which runs every statement in it, and its prepare sends "PREPARE name AS
// text" the same way. Returns "" or the server's reason.
std::string RunOnePostgresStatement(const QSqlDatabase& db, const QString& sql);

} // namespace velkar
