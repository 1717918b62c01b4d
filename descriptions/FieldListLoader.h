#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "FieldRow.h"
#include "IniFile.h"

namespace velkar {

struct LoadedFieldList {
    FieldRows rows;
    std::string databaseName; // the description's Databasename, Windows-1251
};

// Loads the description in section into field rows. editForm chooses the
// record-editing classes (TEdit) for fields without an Edit key. Never fails.
LoadedFieldList LoadFieldList(const std::filesystem::path& descriptionFile, std::string_view section,
                              bool editForm);
// The same rows one at a time, for a caller that need not hold them all (a
// table of many thousand fields), which may move them away; returns the
// database name.
std::string ForEachFieldRow(const std::filesystem::path& descriptionFile, std::string_view section,
                            bool editForm, const std::function<void(FieldRow&)>& visit);
// Both from a description file already read.
LoadedFieldList LoadFieldList(const IniFile& ini, std::string_view section, bool editForm);
std::string ForEachFieldRow(const IniFile& ini, std::string_view section, bool editForm,
                            const std::function<void(FieldRow&)>& visit);

} // namespace velkar
