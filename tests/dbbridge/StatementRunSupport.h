// Running the statements the generator writes into form text against a
// real table: their text read back from the form's string lists, their
// parameters made positional, and a connection of the test's own.
#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Win1251.h"

namespace velkar::test {

// The strings of one string-list property of form text, joined by blanks:
// 'text' with '' for a quote, #9 for a character by its code.
inline std::string PropertyStatement(const std::string& formText, const std::string& property) {
    std::size_t start = formText.find("    " + property + ".Strings = ( ");
    if (start == std::string::npos)
        return {};
    std::size_t end = formText.find(" )\r\n", start);
    std::string text, block = formText.substr(start, end - start);
    for (std::size_t i = block.find('('); i < block.size(); ++i) {
        if (block[i] == '\'') {
            for (++i; i < block.size(); ++i) {
                if (block[i] == '\'' && i + 1 < block.size() && block[i + 1] == '\'')
                    text += block[i++];
                else if (block[i] == '\'')
                    break;
                else
                    text += block[i];
            }
        } else if (block[i] == '#') {
            std::size_t digits = i + 1;
            while (digits < block.size() && std::isdigit(static_cast<unsigned char>(block[digits])))
                ++digits;
            text += char(std::stoi(block.substr(i + 1, digits - i - 1)));
            i = digits - 1;
        } else if (block[i] == '\n') {
            text += ' ';
        }
    }
    return text;
}

// A statement with its parameters (?NAME, ?"NAME", :NAME) made positional,
// and their names (Windows-1251) in order.
inline std::pair<QString, std::vector<std::string>> Positional(const std::string& sql) {
    std::string out;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (c == '\'' || (c == '"' && (i == 0 || (sql[i - 1] != '?' && sql[i - 1] != ':')))) {
            std::size_t end = sql.find(c, i + 1);
            if (end == std::string::npos)
                end = sql.size() - 1;
            out += sql.substr(i, end - i + 1);
            i = end;
        } else if (c == '?' || c == ':') {
            std::string name;
            std::size_t j = i + 1;
            if (j < sql.size() && sql[j] == '"') {
                std::size_t end = sql.find('"', j + 1);
                name = sql.substr(j + 1, end - j - 1);
                j = end + 1;
            } else {
                while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
                    name += sql[j++];
            }
            names.push_back(name);
            out += '?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return {QString::fromStdString(Win1251ToUtf8(out)), names};
}

// A connection of the test's own, closed with the object.
struct Connection {
    QString name;
    Connection(const QString& driver, const std::function<void(QSqlDatabase&)>& setUp) {
        static int count = 0;
        name = QStringLiteral("statements-%1").arg(++count);
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        setUp(db);
        opened = db.open();
        error = db.lastError().text().toStdString();
    }
    ~Connection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    bool opened = false;
    std::string error;
};

} // namespace velkar::test
