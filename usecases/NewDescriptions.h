#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velkar {

class Prompter;

// The Description page's buttons that write descriptions without reading a
// table: nothing here opens a database.

// Names: lists the description names of the tables (DescriptionNameOf)
// under [Tables] from the first free number on, in one write, without
// checking for names already listed. Returns the refilled description list.
// Throws DescriptionError.
std::vector<std::string> AddTableNames(const std::filesystem::path& descriptionFile,
                                       const std::vector<std::string>& tableNames, bool sqlDatabase = false);

// New: asks for a name ("Enter Table Name", "New Table Name", proposing
// "TABLE" + the first free number) and writes a description with an ID and a
// NAME field and a primary index on ID. An empty name is refused with "Table
// Name is empty"; an existing description is overwritten only after "Table
// description exists. Overwrite ?" is answered Yes. Returns the refilled
// description list, or nullopt when nothing was written; newName, when
// given, receives the name written (Windows-1251).
std::optional<std::vector<std::string>> AddNewDescription(const std::filesystem::path& descriptionFile,
                                                          Prompter& prompter, std::string* newName = nullptr);

} // namespace velkar
