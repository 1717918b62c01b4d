#include "Commands.h"

namespace velkar::cli {

// Placeholder until this command lands.
int RunTables(CliContext& ctx) {
    ctx.err << "velkar-cli tables: not available yet\n";
    return 2;
}

} // namespace velkar::cli
