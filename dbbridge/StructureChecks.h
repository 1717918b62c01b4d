#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TableStructure.h"

namespace velkar {

// Checks every storage makes before it creates a table: at least one field,
// no empty or repeated field name (compared without regard to case), names
// no longer than maxNameLength, no repeated index name, at most one primary
// index, and index fields that the table has. Throws EngineError.
void CheckCommonStructure(std::string_view table, const TableStructure& structure,
                          const IndexDefList& extraIndexes, std::size_t maxNameLength,
                          std::string_view storage);

// The field names of an index ("A; B" -> A, B), without blanks around them; empty parts are dropped.
std::vector<std::string> SplitIndexFields(std::string_view fields);

// Whether index is on fields (no expression), every one of them among names.
bool IsOnFieldsAmong(const IndexDef& index, const std::set<std::string>& names);

// Position of the field named name (without regard to case), or -1.
int FindField(const FieldDescriptionList& fields, std::string_view name);

} // namespace velkar
