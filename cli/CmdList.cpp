#include "Commands.h"
#include "DescriptionList.h"
#include "Win1251.h"

namespace velkar::cli {

int RunList(CliContext& ctx) {
    RejectUnknownOptions(ctx.args);
    if (!ctx.args.empty())
        throw UsageError("list takes no arguments");
    for (const auto& name : LoadDescriptionList(ctx.iniFile))
        if (!name.empty())
            ctx.out << Win1251ToUtf8(name) << '\n';
    return 0;
}

} // namespace velkar::cli
