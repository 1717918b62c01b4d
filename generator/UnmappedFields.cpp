#include "UnmappedFields.h"

#include <algorithm>

#include "GeneratorError.h"
#include "GeneratorMessages.h"
#include "LazarusTables.h"
#include "platform/Win1251.h"

namespace velkar {

bool LclMapsFieldType(std::string_view typeCell) {
    return !SameText1251(typeCell, "ftUnknown") && !SameText1251(typeCell, "ftCursor");
}

namespace {

// The fields the statements find a row by: the primary index's, else the first row's.
std::vector<std::string> StatementKeys(const GenerationRequest& request) {
    if (!request.KeyFields.empty() || request.FieldRows.empty())
        return request.KeyFields;
    return {request.FieldRows.front()[colName]};
}

} // namespace

GenerationRequest LeaveOutUnmappedFields(const GenerationRequest& request,
                                         std::vector<std::string>& warnings) {
    const LazarusStorageTraits& storage = LazarusStorageOf(request);
    const std::vector<std::string> keys = StatementKeys(request);
    GenerationRequest mapped = request;
    mapped.FieldRows.clear();
    for (const FieldRow& row : request.FieldRows) {
        if (LclMapsFieldType(row[colType])) {
            mapped.FieldRows.push_back(row);
            continue;
        }
        const std::string& table = request.MainTableName;
        if (storage.failsOnUnmappedColumn)
            throw GeneratorError(
                UnmappedFieldOnStorageMessage(table, row[colName], row[colType], storage.connectionClass));
        auto sameName = [&](const std::string& key) { return SameText1251(key, row[colName]); };
        if (std::any_of(keys.begin(), keys.end(), sameName))
            throw GeneratorError(UnmappedKeyFieldMessage(table, row[colName], row[colType]));
        warnings.push_back(UnmappedFieldLeftOutMessage(table, row[colName], row[colType]));
    }
    return mapped;
}

} // namespace velkar
