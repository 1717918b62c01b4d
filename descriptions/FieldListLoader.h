#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "FieldRow.h"

namespace velkar {

struct LoadedFieldList {
    FieldRows rows;
    std::string databaseName; // the description's Databasename, Windows-1251
};

// Loads the description in section into field rows. editForm chooses the
// record-editing classes (TEdit) for fields without an Edit key. Never fails.
LoadedFieldList LoadFieldList(const std::filesystem::path& descriptionFile, std::string_view section,
                              bool editForm);

} // namespace velkar
