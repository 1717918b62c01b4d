#pragma once
#include "FieldRow.h"
#include "GenerationRequest.h"

namespace velkar {

// The row's control reads a lookup table: the lookup kind (letter L) and a
// class whose name contains "LOOKUP". Such a control gets LookupField,
// LookupDisplay and, with a lookup table chosen, LookupSource.
bool IsLookupControl(const FieldRow& row);

// Some included row places a lookup control on the form (never in the grid layout).
bool FormHasLookupControl(const GenerationRequest& request);

// The form reads a lookup dataset, its own or its data module's: a lookup
// table is chosen and a lookup control refers to it.
bool FormUsesLookupDataset(const GenerationRequest& request);

// The form declares its own lookup dataset and data source: a lookup table
// is chosen, there is no data module (which would own them) and a lookup
// control refers to them.
bool FormHasLookupDataset(const GenerationRequest& request);

} // namespace velkar
