#include <filesystem>

#include "Commands.h"
#include "FormConversionError.h"
#include "FormFiles.h"
#include "platform/Win1251.h"

namespace velkar::cli {

namespace {

// Standard output is for reading: UTF-8 with plain line feeds. A named output
// file gets the form text as the converter reads it (Windows-1251, CRLF).
std::string ForTerminal(const std::string& text) {
    std::string utf8 = Win1251ToUtf8(text);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
            out += utf8[i];
    return out;
}

} // namespace

// velkar-cli totext FORM.DFM [FORM.TXT]: without a second file, the form text
// goes to standard output.
int RunToText(CliContext& ctx) {
    RejectUnknownOptions(ctx.args);
    if (ctx.args.empty() || ctx.args.size() > 2)
        throw UsageError("expects the binary form file and, optionally, the form text file");
    try {
        std::string text = ReadBinaryFormAsText(ctx.args[0]);
        if (ctx.args.size() == 2) {
            RemoveLeftoversBeside(ctx.args[1]);
            ReplaceFormFile(ctx.args[1], text);
        } else
            ctx.out << ForTerminal(text);
    } catch (const FormConversionError& e) {
        ctx.err << "velkar-cli totext: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace velkar::cli
