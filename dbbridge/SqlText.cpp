/*
 * Converts names between Windows-1251 and Qt strings by way of UTF-8, and quotes and measures them
 * for SQL.
 */
#include "SqlText.h"

#include "EngineError.h"
#include "platform/Win1251.h"

namespace velkar {

QString SqlString(std::string_view win1251) {
    return QString::fromStdString(Win1251ToUtf8(win1251));
}

std::string FromSqlString(const QString& text, std::string_view what) {
    try {
        return Utf8ToWin1251(text.toStdString());
    } catch (const EncodingError&) {
        throw EngineError("The " + std::string(what) + " " + text.toStdString() +
                          " has no Windows-1251 form and cannot be used here");
    }
}

QString QuoteIdentifier(std::string_view win1251) {
    QString name = SqlString(win1251);
    // Inner quotes are doubled before the outer ones go on, which must stay single: A"B becomes
    // "A""B".
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

std::size_t Utf8Length(std::string_view win1251) {
    return Win1251ToUtf8(win1251).size();
}

} // namespace velkar
