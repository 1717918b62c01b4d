#include <QBuffer>
#include <QGuiApplication>

#include "Commands.h"
#include "FormConversionError.h"
#include "FormFiles.h"
#include "FormPreview.h"
#include "GuiApplication.h"

namespace velkar::cli {

namespace {

int ParseScale(const std::string& text) {
    int scale = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || scale > preview::kMaxPreviewScale)
            throw UsageError("--scale must be a whole number from 1 to " +
                             std::to_string(preview::kMaxPreviewScale));
        scale = scale * 10 + (c - '0');
    }
    if (scale < 1 || scale > preview::kMaxPreviewScale)
        throw UsageError("--scale must be a whole number from 1 to " +
                         std::to_string(preview::kMaxPreviewScale));
    return scale;
}

std::string Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw FormFileError("Cannot encode the picture as PNG");
    return bytes.toStdString();
}

} // namespace

// velkar-cli preview FORM.DFM|FORM.TXT [-o FILE.png] [--scale N]: the picture
// goes beside the form under the same name with .png unless named. It is
// replaced whole, never left half-written.
int RunPreview(CliContext& ctx) {
    std::string output;
    bool named = TakeOption(ctx.args, "-o", output) || TakeOption(ctx.args, "--output", output);
    std::string scaleText = "1";
    TakeOption(ctx.args, "--scale", scaleText);
    RejectUnknownOptions(ctx.args);
    if (ctx.args.size() != 1)
        throw UsageError("expects one form file (.DFM or .TXT)");
    preview::PreviewOptions options;
    options.scale = ParseScale(scaleText);
    std::filesystem::path form = ctx.args[0];
    std::filesystem::path picture = named ? std::filesystem::path(output) : form;
    if (!named)
        picture.replace_extension(".png");
    auto app = preview::EnsureGuiApplication();
    try {
        preview::PreviewPicture drawn = preview::DrawForm(preview::LoadForm(form), options);
        for (const std::string& note : drawn.notes)
            ctx.err << "velkar-cli preview: note: " << note << '\n';
        RemoveLeftoversBeside(picture);
        ReplaceFormFile(picture, Png(drawn.image));
    } catch (const FormConversionError& e) {
        ctx.err << "velkar-cli preview: " << e.what() << '\n';
        return 1;
    }
    ctx.out << reinterpret_cast<const char*>(picture.u8string().c_str()) << '\n';
    return 0;
}

} // namespace velkar::cli
