#pragma once
#include "FormPreview.h"
#include "GenerationRequest.h"

namespace velkar::preview {

// Draws the form the generator would write for request, made in memory:
// no file is read or written and nothing is asked. The picture is the one
// the written form file gives. Throws GeneratorError (a Size that is not a whole number),
// the converter's errors (a form text that does not parse) or PreviewError.
PreviewPicture DrawGeneratedForm(const GenerationRequest& request, int scale = 1);

} // namespace velkar::preview
