#pragma once
#include "FieldLayout.h"
#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "LineWriter.h"
#include "TextWidth.h"

namespace velkar {

// Writes the form text (.TXT) of the generated form: the form, its top panel
// with a navigator or the Save and Cancel buttons, the client panel with a
// data grid or a scroll box of field controls, the detail panel and grid of
// a master/detail form, and, without a data module, the datasets and data
// sources with their SQL.
void WriteFormText(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                   const LayoutMeasures& measures, const TextWidthFunction& textWidth);

} // namespace velkar
