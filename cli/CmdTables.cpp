#include "CliLogin.h"
#include "Commands.h"
#include "EngineSession.h"
#include "TerminalText.h"
#include "platform/Win1251.h"
#include "usecases/TableLists.h"

namespace velkar::cli {

// velkar-cli tables [DATABASE]: the tables of an alias or a folder; without
// DATABASE those of the current working directory.
int RunTables(CliContext& ctx) {
    RejectUnknownOptions(ctx.args);
    if (ctx.args.size() > 1)
        throw UsageError("tables takes at most one DATABASE");
    std::string database = ctx.args.empty() ? std::string() : Utf8ToWin1251(ctx.args[0]);
    EngineSession session;
    CliLogin login;
    session.SetLoginProvider(&login);
    std::vector<std::string> leftOut;
    for (const auto& name : ListTableNames(session, database, leftOut))
        ctx.out << EscapedForTerminal(Win1251ToUtf8(name)) << '\n';
    for (const auto& line : leftOut)
        ctx.err << "velkar-cli tables: " << line << '\n';
    return 0;
}

} // namespace velkar::cli
