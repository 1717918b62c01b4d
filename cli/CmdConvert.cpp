#include "Commands.h"

namespace velkar::cli {

// Placeholder until this command lands.
int RunConvert(CliContext& ctx) {
    ctx.err << "velkar-cli convert: not available yet\n";
    return 2;
}

} // namespace velkar::cli
