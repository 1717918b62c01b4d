#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace velkar {

// Text between the core's Windows-1251 names and Qt SQL's Unicode strings.
QString SqlString(std::string_view win1251);
// Throws EngineError naming what ("field name") when the text has no Windows-1251 form.
std::string FromSqlString(const QString& text, std::string_view what);
// An identifier for SQL: always quoted, inner double quotes doubled.
QString QuoteIdentifier(std::string_view win1251);
// Bytes the name takes in UTF-8, the form servers measure their name limits in.
std::size_t Utf8Length(std::string_view win1251);

} // namespace velkar
