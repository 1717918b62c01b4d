#include "Commands.h"

namespace velkar::cli {

// Placeholder until this command lands.
int RunToText(CliContext& ctx) {
    ctx.err << "velkar-cli totext: not available yet\n";
    return 2;
}

} // namespace velkar::cli
