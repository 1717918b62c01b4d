#pragma once
#include <string>
#include <string_view>

namespace velkar {

// The texts the workflows show the user, each written once here: the window
// and the command line show the same words.

// Describe, Add, New and Generate Form with no table name.
inline const std::string EmptyTableNameMessage = "Table Name is empty";
// Before an existing description is written over.
inline const std::string OverwriteDescriptionQuestion = "Table description exists. Overwrite ?";
// Create without a description chosen.
inline const std::string SelectTableMessage = "Select Table From INI file Table List";
// Leaving the choice of tables for a form with one of them missing.
inline const std::string MainTableEmptyMessage = "Table Name is Empty";
inline const std::string DetailTableEmptyMessage = "Detail Table Name is Empty";
inline const std::string LookupTableEmptyMessage = "Lookup Table Name is Empty";

// The question before a create, UTF-8: "Create Table NAME with DB Alias
// ALIAS ?" in alias mode, "Create Table NAME in directory FOLDER ?" otherwise
// ("in current directory ?" for the empty folder text).
std::string CreateTableQuestion(std::string_view name, bool aliasMode, std::string_view aliasText,
                                std::string_view directoryText = {});

} // namespace velkar
