#include "CliLogin.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "EngineSession.h"
#include "StoredNames.h"
#include "platform/Win1251.h"
#include "usecases/DescribeTables.h"
#include "usecases/TableLists.h"

namespace velkar::cli {

namespace {

// The code page given with --codepage, for tables that declare none.
unsigned CodePageOption(const std::string& text) {
    if (auto codePage = ParseCodePage(text))
        return *codePage;
    throw UsageError("--codepage " + text + ": not a code page Velkar can read (" +
                     std::string(CodePageExamples) + ")");
}

// Prints what was not done; true when everything asked for was described.
bool ReportProblems(const AddAllResult& result, std::ostream& err) {
    for (const auto& warning : result.warnings) // described all the same
        err << "velkar-cli describe: " << warning << '\n';
    for (const auto& line : AddAllProblemLines(result))
        err << "velkar-cli describe: " << line << '\n';
    if (!result.leftAlone.empty())
        err << "velkar-cli describe: existing descriptions left alone (give --yes to replace them): "
            << CountedTables(result.leftAlone) << '\n';
    return result.failures.empty() && result.saveFailures.empty() && result.leftAlone.empty();
}

} // namespace

// velkar-cli describe DATABASE TABLE... [--all] [--yes] [--codepage N]:
// writes the descriptions of the named tables (or, with --all, of every
// table of DATABASE) into the description file. An existing description is
// overwritten only with --yes. Names of tables that declare no code page are
// read in code page N, else in the alias's CodePage=, else in 866. Tables that fail or are left alone
// are named on stderr and the exit code is 1; the others are still described.
int RunDescribe(CliContext& ctx) {
    bool all = TakeFlag(ctx.args, "--all");
    bool yes = TakeFlag(ctx.args, "--yes");
    std::string codePage;
    bool givenCodePage = TakeOption(ctx.args, "--codepage", codePage);
    RejectUnknownOptions(ctx.args);
    if (ctx.args.empty())
        throw UsageError("describe needs a DATABASE");
    if (all != (ctx.args.size() == 1))
        throw UsageError(all ? "give either TABLE names or --all" : "describe needs TABLE names or --all");

    std::string database = Utf8ToWin1251(ctx.args[0]);
    std::vector<std::string> tables;
    for (std::size_t i = 1; i < ctx.args.size(); ++i) {
        if (ctx.args[i].empty()) {
            ctx.err << "velkar-cli describe: Table Name is empty; nothing was described\n";
            return 1;
        }
        tables.push_back(Utf8ToWin1251(ctx.args[i]));
    }
    EngineSession session;
    if (givenCodePage)
        session.SetUndeclaredCodePage(CodePageOption(codePage));
    CliLogin login;
    session.SetLoginProvider(&login);
    CliPrompter prompter(ctx.err, yes);
    if (all) {
        std::vector<std::string> leftOut;
        tables = ListTableNames(session, database, leftOut);
        for (const auto& line : leftOut)
            ctx.err << "velkar-cli describe: " << line << '\n';
    }

    AddAllResult result = AddAllTableDescriptions(session, ctx.iniFile, database, tables, prompter);
    return ReportProblems(result, ctx.err) ? 0 : 1;
}

} // namespace velkar::cli
