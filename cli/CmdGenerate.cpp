#include "Commands.h"

namespace velkar::cli {

// Placeholder until this command lands.
int RunGenerate(CliContext& ctx) {
    ctx.err << "velkar-cli generate: not available yet\n";
    return 2;
}

} // namespace velkar::cli
