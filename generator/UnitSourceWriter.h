#pragma once
#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "LineWriter.h"

namespace velkar {

// Writes the unit (.PAS) of the generated form: the form class with every
// component of the form text, the creation and AfterOpen handlers, and the
// three record-editing handlers when the form edits one record.
void WriteUnitSource(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                     bool usesRxLookup);

} // namespace velkar
