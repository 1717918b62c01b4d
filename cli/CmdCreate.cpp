#include "Commands.h"

namespace velkar::cli {

// Placeholder until this command lands.
int RunCreate(CliContext& ctx) {
    ctx.err << "velkar-cli create: not available yet\n";
    return 2;
}

} // namespace velkar::cli
