/*
 * Runs a table of SQL expressions through CheckSqlExpression, once for each of three dialects, and
 * compares the text it returns with the text expected for that dialect. An expression is taken
 * when no text comes back; otherwise the text is the reason for refusing it. The rows written here
 * are joined with those of HostileExpressions(), which carry their expected answers in the same
 * struct, so one loop covers both.
 */
#include <gtest/gtest.h>

#include "HostileExpressions.h"
#include "SqlExpressionCheck.h"

namespace velkar::test {
namespace {

const std::string Ok;
const std::string Semicolon = "holds a \";\": an index has one expression";
const std::string Comment = "holds a comment";
const std::string Dollar =
    "holds a \"$\" outside quotes (a dollar quote or a parameter); quote a name that has one";
const std::string Prefixed =
    "holds a string with a prefix (E'...', Q'...', X'...'); write a plain '...' string";
const std::string Backslash = "holds a backslash, which PostgreSQL may read as an escape";
const std::string Unclosed = "has an unclosed quote";
const std::string ClosesEarly = "closes a parenthesis it did not open";
const std::string LeftOpen = "leaves a parenthesis open";

// Each expression as SQLite, Firebird and PostgreSQL read it: plain ones
// taken, quotes of one storage only read as that storage reads them, and
// every hostile one refused.
TEST(SqlExpressionCheck, AnExpressionThatCouldEndItsStatementIsRefusedByEachStoragesRules) {
    // The answers stand in the order SQLite, Firebird, PostgreSQL. In the row 'a\' || NAME || ';
    // DROP ..., a plain reading ends the first string after the backslash and keeps DROP inside
    // the second; an escaping reading runs the first string on to the next quote and leaves DROP
    // outside. Where a prefix and a backslash meet, PostgreSQL is expected to report the
    // backslash.
    const HostileExpression cases[] = {
        {"LOWER(NAME) || 'a;b' || \"X;Y\"", Ok, Ok, Ok},
        {"qty::text", Ok, Ok, Ok},
        {"'it''s' || NAME", Ok, Ok, Ok},
        {"[A;B]", Ok, Semicolon, Semicolon}, // a quoted name in SQLite only
        {"ARR[1] + `X;`", Ok, Semicolon, Semicolon},
        {"NAME || $q$ $q$ ; DROP TABLE victim", Dollar, Dollar, Dollar},
        {"E'\\'' || NAME); DROP TABLE victim; SELECT ('", Prefixed, Prefixed, Backslash},
        {"E'x' || NAME", Prefixed, Prefixed, Prefixed},
        {"Q'{'}' || NAME", Prefixed, Prefixed, Prefixed},
        {"'a\\' || NAME || '; DROP TABLE victim; --'", Ok, Ok, Backslash},
        {"NAME -- )", Comment, Comment, Comment},
        {"NAME /* /* */ ) ; DROP TABLE victim /* */", Comment, Comment, Comment},
        {"NAME; DROP TABLE victim", Semicolon, Semicolon, Semicolon},
        {"'; DROP TABLE victim; '", Ok, Ok, Ok},
        {"NAME)) ; DROP TABLE victim ; SELECT ((1", ClosesEarly, ClosesEarly, ClosesEarly},
        {"(NAME", LeftOpen, LeftOpen, LeftOpen},
        {"'abc", Unclosed, Unclosed, Unclosed},
        {"\"NAME", Unclosed, Unclosed, Unclosed},
        {"[NAME ; x", Unclosed, Semicolon, Semicolon},
        {"NAME\nDROP", "holds a control character", "holds a control character", "holds a control character"},
    };
    std::vector<HostileExpression> all(std::begin(cases), std::end(cases));
    // Both iterators must belong to one container, so HostileExpressions() has to return a
    // reference to the same list on each call.
    all.insert(all.end(), HostileExpressions().begin(), HostileExpressions().end());
    for (const auto& c : all) {
        EXPECT_EQ(CheckSqlExpression(c.expression, SqlDialect::Sqlite), c.sqlite) << c.expression;
        EXPECT_EQ(CheckSqlExpression(c.expression, SqlDialect::Firebird), c.firebird) << c.expression;
        EXPECT_EQ(CheckSqlExpression(c.expression, SqlDialect::Postgres), c.postgres) << c.expression;
    }
}

} // namespace
} // namespace velkar::test
