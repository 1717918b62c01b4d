#include "Commands.h"

namespace velkar::cli {

// Placeholder until this command lands.
int RunDescribe(CliContext& ctx) {
    ctx.err << "velkar-cli describe: not available yet\n";
    return 2;
}

} // namespace velkar::cli
