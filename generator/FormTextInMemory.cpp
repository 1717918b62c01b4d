#include "FormTextInMemory.h"

#include <sstream>

#include "FieldLayout.h"
#include "FormTextWriter.h"
#include "LineWriter.h"

namespace velkar {

std::string GenerateFormText(const GenerationRequest& request, const TextWidthFunction& textWidth) {
    return GenerateFormText(request, DeriveNames(request), MeasureFields(request, textWidth), textWidth);
}

std::string GenerateFormText(const GenerationRequest& request, const GenerationNames& names,
                             const LayoutMeasures& measures, const TextWidthFunction& textWidth) {
    std::ostringstream text;
    LineWriter out(text, "form text");
    WriteFormText(out, request, names, measures, textWidth);
    return std::move(text).str();
}

} // namespace velkar
