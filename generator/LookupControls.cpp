#include "LookupControls.h"

#include "ControlKind.h"
#include "platform/Win1251.h"

namespace velkar {

bool IsLookupControl(const FieldRow& row) {
    return KindFromLetter(row[colLook]) == ControlKind::DbLookupCombo &&
           UpperCase1251(row[colEdit]).find("LOOKUP") != std::string::npos;
}

bool FormHasLookupControl(const GenerationRequest& request) {
    if (request.FieldLayout == flGrid)
        return false;
    for (const FieldRow& row : request.FieldRows)
        if (row.Included() && IsLookupControl(row))
            return true;
    return false;
}

bool FormUsesLookupDataset(const GenerationRequest& request) {
    return !request.LookupTableName.empty() && FormHasLookupControl(request);
}

bool FormHasLookupDataset(const GenerationRequest& request) {
    return !request.UseDataModule && FormUsesLookupDataset(request);
}

} // namespace velkar
