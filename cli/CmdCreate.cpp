#include "CliLogin.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "EngineSession.h"
#include "platform/Win1251.h"
#include "usecases/CreateTable.h"

namespace velkar::cli {

// velkar-cli create NAME [--alias ALIAS | --directory] [--yes]: creates the
// table described as NAME, in ALIAS or in the current working directory. The
// questions of the wizard (create? replace an existing table?) are answered
// Yes only with --yes; without it nothing is created and the exit code is 1.
int RunCreate(CliContext& ctx) {
    bool yes = TakeFlag(ctx.args, "--yes");
    bool directory = TakeFlag(ctx.args, "--directory");
    std::string alias;
    bool aliasMode = TakeOption(ctx.args, "--alias", alias);
    RejectUnknownOptions(ctx.args);
    if (aliasMode && directory)
        throw UsageError("give either --alias ALIAS or --directory");
    if (ctx.args.size() != 1)
        throw UsageError("create needs exactly one NAME");

    EngineSession session;
    CliLogin login;
    session.SetLoginProvider(&login);
    CliPrompter prompter(ctx.err, yes);
    // The empty folder text is the working directory, which --directory names.
    bool created = CreateSelectedTable(session, ctx.iniFile, Utf8ToWin1251(ctx.args[0]), aliasMode,
                                       Utf8ToWin1251(alias), "", prompter);
    return created ? 0 : 1;
}

} // namespace velkar::cli
