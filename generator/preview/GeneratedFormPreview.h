#pragma once
#include "FormPreview.h"
#include "GenerationRequest.h"

namespace velkar::preview {

// Draws the form the generator would write for request, made in memory:
// no file is read or written and nothing is asked. The data grid of the
// grid layout shows the included fields as its columns, as it will once its
// dataset is open. Throws GeneratorError (a Size that is not a whole number),
// the converter's errors (a form text that does not parse) or PreviewError.
PreviewPicture DrawGeneratedForm(const GenerationRequest& request, int scale = 1);

// The columns the main data grid shows: the included fields, by name.
std::vector<GridColumnHint> MainGridColumns(const GenerationRequest& request);

} // namespace velkar::preview
