#pragma once
#include <filesystem>
#include <string_view>

#include "FieldRow.h"

namespace velkar {

class Prompter;

// Writes the rows back into section as FieldN, LabelN and EditN keys and
// ends the field run with an empty key. A row read with a required flag or a
// precision writes them back. Throws DescriptionError, before anything is
// written, when a Name cell holds a double quote; and "Unable to write to ..."
// when the file cannot be written (the file then stays as it was).
// The section's index lines follow the fields (see PlanIndexLines): renamed
// fields are renamed in them and in its foreign keys, computed marks follow
// their rows (see DescriptionAdditions.h); the indexes on a deleted field alone go with it
// when prompter is given and the user answers Yes to DropIndexesQuestion.
void SaveFieldList(const std::filesystem::path& descriptionFile, std::string_view section,
                   const FieldRows& rows, Prompter* prompter = nullptr);

// The field line a row is saved as.
std::string FieldLineOf(const FieldRow& row);

} // namespace velkar
