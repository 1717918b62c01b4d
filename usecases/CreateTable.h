#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Session.h"

namespace velkar {

class Prompter;

// The question before a create, UTF-8: "Create Table NAME with DB Alias
// ALIAS ?" in alias mode, "Create Table NAME in directory FOLDER ?" otherwise
// ("in current directory ?" for the empty folder text).
std::string CreateTableQuestion(std::string_view name, bool aliasMode, std::string_view aliasText,
                                std::string_view directoryText = {});

// The Create button: without a selected description shows "Select Table From
// INI file Table List"; otherwise asks CreateTableQuestion and on Yes runs
// CreateTableFromDescription in the alias (alias mode) or in the folder of
// directoryText (the empty text: the working directory, which the command
// line chooses on purpose), and names that place in its closing message.
// True when a table was created.
bool CreateSelectedTable(const Session& session, const std::filesystem::path& descriptionFile,
                         const std::optional<std::string>& selected, bool aliasMode,
                         std::string_view aliasText, std::string_view directoryText, Prompter& prompter);

// Creates the table described in section name (also the table's name) in
// database databaseName: fields from FieldN, indexes from IndexN, expression
// indexes added after the create. A description without Field0 shows "Table
// description is corrupted: NAME". An existing table of that name is replaced
// only after "Table NAME already exists. Replace it ?" is answered Yes. What
// the storage cannot hold fails before anything is written. What the table
// keeps otherwise than described (a type the storage makes another way) is
// shown as a warning after the create. Shows "ОК!" and returns true when the
// table was created; with a place (UTF-8: a folder, or "alias NAME"), "ОК!" is
// followed by "Table FULLNAME was created in PLACE". Throws EngineError.
bool CreateTableFromDescription(const Session& session, const std::filesystem::path& descriptionFile,
                                std::string_view name, std::string_view databaseName, Prompter& prompter,
                                std::string_view place = {});

} // namespace velkar
