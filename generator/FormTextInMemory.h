#pragma once
#include <string>

#include "FieldLayout.h"
#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "TextWidth.h"

namespace velkar {

// The form text (.TXT, Windows-1251, CRLF) that GenerateForm would write for
// request, made in memory: no file is read or written and nothing is asked.
// Used to preview a form before it is generated. Throws GeneratorError when
// an included row's Size is not a whole number.
std::string GenerateFormText(const GenerationRequest& request,
                             const TextWidthFunction& textWidth = DefaultTextWidth);
// The same with the names and measures the caller derived already.
std::string GenerateFormText(const GenerationRequest& request, const GenerationNames& names,
                             const LayoutMeasures& measures, const TextWidthFunction& textWidth);

} // namespace velkar
