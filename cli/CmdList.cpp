#include "Commands.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "Win1251.h"

namespace velkar::cli {

int RunList(CliContext& ctx) {
    RejectUnknownOptions(ctx.args);
    if (!ctx.args.empty())
        throw UsageError("list takes no arguments");
    ForEachDescriptionName(IniFile(ctx.iniFile),
                           [&](const std::string& name) { ctx.out << Win1251ToUtf8(name) << '\n'; });
    return 0;
}

} // namespace velkar::cli
