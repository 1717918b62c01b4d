#include "Commands.h"
#include "DescriptionFileChecks.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "TerminalText.h"
#include "platform/Win1251.h"

namespace velkar::cli {

int RunList(CliContext& ctx) {
    RejectUnknownOptions(ctx.args);
    if (!ctx.args.empty())
        throw UsageError("list takes no arguments");
    RequireDescriptionFile(ctx.iniFile);
    ForEachDescriptionName(IniFile(ctx.iniFile), [&](const std::string& name) {
        ctx.out << EscapedForTerminal(Win1251ToUtf8(name)) << '\n';
    });
    return 0;
}

} // namespace velkar::cli
