#pragma once
#include <string>
#include <vector>

#include "FieldRow.h"

namespace velkar {

class IniFile;

// What saving a field list does to the section's index lines: a field renamed
// in the grid is renamed in every index line that names it (an expression
// index is the user's own text and stays as written), and an index on a
// deleted field (alone or among others) goes with it when the user agrees.
struct IndexLinePlan {
    std::vector<std::string> lines;   // the index run to write, in order
    std::vector<std::string> dropped; // "INDEX (FIELD;FIELD)" of each index that goes, Windows-1251
    bool changed = false;             // lines differ from the run in the file
};

// The plan for section's index run when rows replace its field run. A row's
// loadedName (empty for rows added in the grid) says which field of the file
// it was; a field of the file that no row was, nor is named as now, was
// deleted. With dropDeleted false the indexes of deleted fields stay (the plan
// still lists them in dropped, so that the caller can ask first).
IndexLinePlan PlanIndexLines(const IniFile& ini, std::string_view section, const FieldRows& rows,
                             bool dropDeleted);

// The question before indexes go with their deleted fields (UTF-8).
std::string DropIndexesQuestion(const std::vector<std::string>& dropped);

} // namespace velkar
