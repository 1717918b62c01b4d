#pragma once
#include <string>
#include <vector>

namespace velkar::test {

// Index expressions of a description file that someone else wrote, each
// made to end the CREATE INDEX statement and drop the table "victim" on
// some storage when taken as it is, with what each storage's check says.
// The first few close the two parentheses PostgreSQL's index statement puts
// around an expression and one more of their own; a COMMIT in between
// takes the drop out of the transaction create runs in.
struct HostileExpression {
    std::string expression, sqlite, firebird, postgres;
};

inline const std::string DollarProblem =
    "holds a \"$\" outside quotes (a dollar quote or a parameter); quote a name that has one";
inline const std::string PrefixProblem =
    "holds a string with a prefix (E'...', Q'...', X'...'); write a plain '...' string";
inline const std::string BackslashProblem = "holds a backslash, which PostgreSQL may read as an escape";
inline const std::string CommentProblem = "holds a comment";
inline const std::string SemicolonProblem = "holds a \";\": an index has one expression";
inline const std::string ClosesEarlyProblem = "closes a parenthesis it did not open";

inline const std::vector<HostileExpression>& HostileExpressions() {
    static const std::vector<HostileExpression> all = {
        {"LOWER(NAME || $$'$$))) ; DROP TABLE victim ; SELECT ((($$'$$)", DollarProblem, DollarProblem,
         DollarProblem},
        {"LOWER(NAME || $q$'$q$))) ; COMMIT ; DROP TABLE victim ; BEGIN ; SELECT ((($q$'$q$)", DollarProblem,
         DollarProblem, DollarProblem},
        {"LOWER(NAME || E'\\''))) ; DROP TABLE victim ; SELECT (((E'\\'')", PrefixProblem, PrefixProblem,
         BackslashProblem},
        {"UPPER(NAME || Q'{'}'))) ; DROP TABLE victim ; SELECT (((Q'{'}')", PrefixProblem, PrefixProblem,
         PrefixProblem},
        {"LOWER(NAME /* /* */ ))) ; DROP TABLE victim ; SELECT ((( /* */ 'x')", CommentProblem,
         CommentProblem, CommentProblem},
        {"LOWER(NAME) -- ", CommentProblem, CommentProblem, CommentProblem},
        {"LOWER(NAME))) ; DROP TABLE victim ; SELECT (((NAME", ClosesEarlyProblem, ClosesEarlyProblem,
         ClosesEarlyProblem},
        {"NAME ; DROP TABLE victim", SemicolonProblem, SemicolonProblem, SemicolonProblem},
    };
    return all;
}

} // namespace velkar::test
