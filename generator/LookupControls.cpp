/*
 * Decides whether a form needs a lookup table by matching the control classes of its included
 * field rows against a short fixed table. LookupPropertiesOf does the matching, the row, form and
 * dataset tests build on it in turn, and CheckLookupControls refuses a request whose lookup table
 * or key is missing.
 */
#include "LookupControls.h"

#include <array>

#include "GeneratorError.h"
#include "GeneratorMessages.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

struct LookupClass {
    std::string_view className;
    LookupProperties properties;
};

// The values follow the member order of LookupProperties: source, key, display.
constexpr LookupProperties LookupNamed{"LookupSource", "LookupField", "LookupDisplay"};
constexpr LookupProperties ListNamed{"ListSource", "KeyField", "ListField"};

constexpr std::array<LookupClass, 3> LookupClasses = {{
    {"TRxDBLookupCombo", LookupNamed},
    {"TDBLookupCombo", LookupNamed},
    {"TDBLookupComboBox", ListNamed},
}};

} // namespace

// The result points into a constant table that lasts as long as the program, so callers may keep
// it and must not free it.
const LookupProperties* LookupPropertiesOf(std::string_view className) {
    for (const LookupClass& c : LookupClasses)
        if (SameText1251(c.className, className))
            return &c.properties;
    return nullptr;
}

bool IsLookupControl(const FieldRow& row) {
    return LookupPropertiesOf(row[colEdit]) != nullptr;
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

void CheckLookupControls(const GenerationRequest& request) {
    if (!FormHasLookupControl(request))
        return;
    // The loop is sure to throw, since FormHasLookupControl has just found such a row by the same
    // test; the key check below therefore always has a table to name.
    if (request.LookupTableName.empty())
        for (const FieldRow& row : request.FieldRows)
            if (row.Included() && IsLookupControl(row))
                throw GeneratorError(LookupWithoutTableMessage(row[colName], row[colEdit]));
    if (request.LookupKeyField.empty())
        throw GeneratorError(LookupWithoutKeyMessage(request.LookupTableName));
}

} // namespace velkar
