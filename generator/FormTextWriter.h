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

// The non-visual objects of a form without a data module, 2 blanks first:
// the database and transaction of the FIB+ and IBX kinds, the main dataset
// and its data source, the detail's and the lookup table's. A data module
// holds the same objects, so both are written here.
void WriteDataAccessObjects(LineWriter& out, const GenerationRequest& request, const GenerationNames& names);

} // namespace velkar
