#include "Commands.h"
#include "DescriptionFileChecks.h"
#include "FieldListLoader.h"
#include "TerminalText.h"
#include "platform/Win1251.h"

namespace velkar::cli {

int RunFields(CliContext& ctx) {
    bool editForm = TakeFlag(ctx.args, "--edit-form");
    RejectUnknownOptions(ctx.args);
    if (ctx.args.size() != 1)
        throw UsageError("fields needs exactly one TABLE");
    std::string table = Utf8ToWin1251(ctx.args[0]);
    IniFile ini = RequireDescription(ctx.iniFile, table);
    ForEachFieldRow(ini, table, editForm, [&](const FieldRow& row) {
        for (int c = 0; c < FieldColumnCount; ++c)
            ctx.out << (c ? "\t" : "") << EscapedForTerminal(Win1251ToUtf8(row.cells[c]));
        ctx.out << '\n';
    });
    return 0;
}

} // namespace velkar::cli
