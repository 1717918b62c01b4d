#pragma once
#include <string_view>

#include "FieldRow.h"
#include "GenerationRequest.h"

namespace velkar {

// The properties through which a lookup class of the target's library reads
// its lookup table: the data source of the lookup table, its key field and
// the field the list shows.
struct LookupProperties {
    std::string_view source;
    std::string_view key;
    std::string_view display;
};

// The lookup properties of a control class (compared without case); null
// for a class that looks nothing up. Delphi's lookup combos of the extension
// library and of the older unit take LookupSource, LookupField and
// LookupDisplay; TDBLookupComboBox takes ListSource, KeyField and ListField,
// as the LCL's one, which is what every lookup class becomes on Lazarus.
const LookupProperties* LookupPropertiesOf(std::string_view className);

// The row's control reads a lookup table: its class is a lookup class,
// whatever kind letter the row carries (a class picked from the Edit
// column's list keeps the letter it had).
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

// A lookup control needs a lookup table and that table's key field, or the
// form shows an empty list or fails when it opens. Throws GeneratorError
// naming the first field whose control has no lookup table, or the lookup
// table whose key is unknown; does nothing for a form without lookup controls.
void CheckLookupControls(const GenerationRequest& request);

} // namespace velkar
