#include "CliLogin.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "EngineSession.h"
#include "TableDescriber.h"
#include "TableLists.h"
#include "Win1251.h"

namespace velkar::cli {

// velkar-cli describe DATABASE TABLE... [--all] [--yes]: writes the
// descriptions of the named tables (or, with --all, of every table of
// DATABASE) into the description file. An existing description is
// overwritten only with --yes. Tables that fail are named on stderr and the
// exit code is 1; the others are still described.
int RunDescribe(CliContext& ctx) {
    bool all = TakeFlag(ctx.args, "--all");
    bool yes = TakeFlag(ctx.args, "--yes");
    RejectUnknownOptions(ctx.args);
    if (ctx.args.empty())
        throw UsageError("describe needs a DATABASE");
    if (all != (ctx.args.size() == 1))
        throw UsageError(all ? "give either TABLE names or --all" : "describe needs TABLE names or --all");

    EngineSession session;
    CliLogin login;
    session.SetLoginProvider(&login);
    CliPrompter prompter(ctx.err, yes);
    std::string database = Utf8ToWin1251(ctx.args[0]);
    std::vector<std::string> tables;
    if (all)
        tables = ListTableNames(session, database);
    for (std::size_t i = 1; i < ctx.args.size(); ++i)
        tables.push_back(Utf8ToWin1251(ctx.args[i]));

    AddAllResult result = AddAllTableDescriptions(session, ctx.iniFile, database, tables, prompter);
    for (const auto& [table, message] : result.failures)
        ctx.err << "velkar-cli describe: " << Win1251ToUtf8(table) << ": " << message << '\n';
    return result.failures.empty() ? 0 : 1;
}

} // namespace velkar::cli
