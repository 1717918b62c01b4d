/*
 * Refuses a table definition before a storage creates anything from it, throwing at the first
 * fault found. CheckCommonStructure goes through the fields first and then the indexes, whose
 * field lists SplitIndexFields takes apart and FindField looks up. Names are compared with
 * SameText1251, so two spellings that differ only in case count as one name. Nothing is kept
 * between calls.
 */
#include "StructureChecks.h"

#include <algorithm>

#include "EngineError.h"
#include "EngineMessages.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

void CheckFields(std::string_view table, const FieldDescriptionList& fields, std::size_t maxNameLength,
                 std::string_view storage) {
    if (fields.empty())
        throw EngineError(TableMessage(table, "a table needs at least one field"));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].FieldName;
        if (name.empty())
            throw EngineError(TableMessage(table, "field number " + std::to_string(i + 1) + " has no name"));
        // The length is counted in bytes, which equals characters because Windows-1251 uses one
        // byte for each.
        if (name.size() > maxNameLength)
            throw EngineError(FieldMessage(table, name,
                                           "a field name of a " + std::string(storage) +
                                               " table has at most " + std::to_string(maxNameLength) +
                                               " characters"));
        // FindField returns the first match, so a repeated name gives an earlier position: with
        // "Id" and "ID", i = 1 finds 0 and is refused.
        if (FindField(fields, name) != int(i))
            throw EngineError(FieldMessage(table, name, "the table has two fields of that name"));
    }
}

// An expression is only checked for being non-empty, since the fields it uses are not listed in
// index.Fields.
void CheckIndex(std::string_view table, const FieldDescriptionList& fields, const IndexDef& index) {
    if (index.Has(ixExpression)) {
        if (index.Expression.empty())
            throw EngineError(IndexMessage(table, index, "the expression is empty"));
        return;
    }
    std::vector<std::string> names = SplitIndexFields(index.Fields);
    if (names.empty())
        throw EngineError(IndexMessage(table, index, "the index names no field"));
    for (const auto& name : names)
        if (FindField(fields, name) < 0)
            throw EngineError(IndexMessage(table, index, "the table has no field " + Utf8(name)));
}

} // namespace

void CheckCommonStructure(std::string_view table, const TableStructure& structure,
                          const IndexDefList& extraIndexes, std::size_t maxNameLength,
                          std::string_view storage) {
    CheckFields(table, structure.fields, maxNameLength, storage);
    // Both lists are joined so that a later index also clashes with the structure's own, by name
    // or as a second primary.
    IndexDefList all = structure.indexes;
    all.insert(all.end(), extraIndexes.begin(), extraIndexes.end());
    int primaries = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const IndexDef& index = all[i];
        CheckIndex(table, structure.fields, index);
        if (index.Has(ixPrimary) && ++primaries > 1)
            throw EngineError(TableMessage(table, "a table has only one primary index"));
        // Comparing only with earlier indexes meets each pair once. Unnamed indexes are skipped,
        // so several may stand together.
        for (std::size_t j = 0; j < i && !index.Name.empty(); ++j)
            if (SameText1251(all[j].Name, index.Name))
                throw EngineError(IndexMessage(table, index, "the table has two indexes of that name"));
    }
}

std::vector<std::string> SplitIndexFields(std::string_view fields) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The start may equal the size, where substr still gives an empty part. For "A; B" the parts
    // are "A" and " B"; then start becomes 5, past the size of 4, and the loop ends.
    while (start <= fields.size()) {
        std::size_t end = fields.find(';', start);
        if (end == std::string_view::npos)
            end = fields.size();
        std::string_view part = fields.substr(start, end - start);
        std::size_t first = part.find_first_not_of(' ');
        if (first != std::string_view::npos)
            names.emplace_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
    return names;
}

int FindField(const FieldDescriptionList& fields, std::string_view name) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (SameText1251(fields[i].FieldName, name))
            return int(i);
    return -1;
}

// An index that names no field gives false, because all_of alone would be true for an empty list.
// The set lookup is exact, case included.
bool IsOnFieldsAmong(const IndexDef& index, const std::set<std::string>& names) {
    if (index.Has(ixExpression))
        return false;
    std::vector<std::string> fields = SplitIndexFields(index.Fields);
    return !fields.empty() && std::all_of(fields.begin(), fields.end(),
                                          [&](const std::string& f) { return names.count(f) != 0; });
}

} // namespace velkar
