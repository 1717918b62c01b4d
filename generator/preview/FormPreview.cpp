#include "FormPreview.h"

#include "FormConversion.h"
#include "FormConversionError.h"
#include "FormFiles.h"
#include "FormObjectReader.h"
#include "FormTextError.h"

namespace velkar::preview {

namespace {

// A binary form file starts with its resource header (0xFF) or, bare, with
// the stream signature; anything else is read as form text.
bool LooksBinary(std::string_view bytes) {
    return (!bytes.empty() && static_cast<unsigned char>(bytes[0]) == 0xFF) || bytes.starts_with("TPF0");
}

std::string Describe(const std::filesystem::path& file) {
    return reinterpret_cast<const char*>(file.u8string().c_str());
}

} // namespace

// Form text goes through the converter: one parser, so the preview accepts
// and refuses exactly the texts the binary form file can be made from.
FormObject ReadForm(std::string_view bytes) {
    if (LooksBinary(bytes))
        return ReadFormObjects(bytes);
    return ReadFormObjects(FormTextToBinaryForm(bytes));
}

FormObject LoadForm(const std::filesystem::path& file) {
    std::string bytes = velkar::ReadFormFile(file);
    try {
        return ReadForm(bytes);
    } catch (const FormTextError& e) {
        throw e.InFile(Describe(file));
    } catch (const FormBinaryError& e) {
        throw FormBinaryError(Describe(file) + ": " + e.what());
    }
}

} // namespace velkar::preview
