#pragma once
#include <string>

#include "GenerationRequest.h"
#include "TextWidth.h"

namespace velkar {

// The form text (.TXT, Windows-1251, CRLF) that GenerateForm would write for
// request, made in memory: no file is read or written and nothing is asked.
// Used to preview a form before it is generated. Throws GeneratorError when
// an included row's Size is not a whole number.
std::string GenerateFormText(const GenerationRequest& request,
                             const TextWidthFunction& textWidth = DefaultTextWidth);

} // namespace velkar
