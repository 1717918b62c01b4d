#pragma once
#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "LineWriter.h"

namespace velkar {

// Writes FormShow, btnSaveClick and btnCancelClick of a record-editing form.
// Each row's value moves through the property its control's class offers:
// KeyValue for TRxDBLookupCombo (its Text is read-only), Value for
// TDBLookupCombo, nothing for TDBImage, Text for every other class. Save
// writes a field only when its control's value differs from the field's
// (what the form showed), and posts only when something changed; binary
// fields are never written from text (a comment says so). The grid layout
// declares no field controls, so there the handlers have no per-row lines
// and the grid edits the dataset itself.
void WriteRecordEditHandlers(LineWriter& out, const GenerationRequest& request, const GenerationNames& names);

// The handlers empty a lookup combo box with Null and compare its KeyValue
// through VarToStr, which unit Variants declares.
bool RecordEditUsesNull(const GenerationRequest& request);

} // namespace velkar
