#include "GeneratedFormPreview.h"

#include "FormTextInMemory.h"
#include "TypedNamesCheck.h"

namespace velkar::preview {

PreviewPicture DrawGeneratedForm(const GenerationRequest& request, int scale) {
    // Only what the form text holds is drawn, so that the files written give
    // the same picture (velkar-cli preview): the data grid names no columns
    // and shows none until its dataset is open.
    PreviewOptions options;
    options.scale = scale;
    // A name the run would refuse is said as it would be, not as a parse
    // error of the text it makes.
    const std::string text = GenerateFormText(request);
    CheckTypedNames(request, text);
    return DrawForm(ReadForm(text), options);
}

} // namespace velkar::preview
