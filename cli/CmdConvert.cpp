#include <filesystem>

#include "Commands.h"
#include "FormConversionError.h"
#include "FormFiles.h"

namespace velkar::cli {

// velkar-cli convert FORM.TXT [FORM.DFM]: the binary form goes beside the text
// under the same name with .DFM unless named.
int RunConvert(CliContext& ctx) {
    RejectUnknownOptions(ctx.args);
    if (ctx.args.empty() || ctx.args.size() > 2)
        throw UsageError("expects the form text file and, optionally, the binary form file");
    std::filesystem::path text = ctx.args[0];
    std::filesystem::path binary = text;
    if (ctx.args.size() == 2)
        binary = ctx.args[1];
    else
        binary.replace_extension(".DFM");
    try {
        RemoveLeftoversBeside(binary);
        ConvertTextFileToBinary(text, binary);
    } catch (const FormConversionError& e) {
        ctx.err << "velkar-cli convert: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace velkar::cli
