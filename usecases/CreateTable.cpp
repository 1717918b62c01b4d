#include "usecases/CreateTable.h"

#include "DescriptionLineParsers.h"
#include "DescriptionList.h"
#include "EngineError.h"
#include "EngineMessages.h"
#include "IniFile.h"
#include "NameTables.h"
#include "Prompter.h"
#include "Table.h"
#include "usecases/Questions.h"
#include "usecases/TableLists.h"

namespace velkar {

namespace {

// "ОК!" with the Cyrillic capitals O and K.
const std::string CreatedMessage = "\xD0\x9E\xD0\x9A!";

// The field of a description line as it is created: a precision counts only
// for a BCD field, and no other type is made with one.
FieldDescription FieldToCreate(std::string_view line) {
    FieldDescription field = ParseFieldLine(line);
    if (field.FieldType != ftBCD)
        field.FieldPrecision = 0;
    return field;
}

// A field or index name longer than a description line is read with would
// make a table with the name cut short: refused, before anything is made.
void CheckWholeName(std::string_view table, std::string_view line, const char* what) {
    std::string written = WrittenLineName(line);
    if (written.size() > MaxLineNameLength)
        throw EngineError(TableMessage(table, std::string("the ") + what + " name " + Utf8(written) +
                                                  " has " + std::to_string(written.size()) +
                                                  " characters, and a description keeps at most " +
                                                  std::to_string(MaxLineNameLength) + "; shorten it"));
}

// The index lines of a section, split into those made with the table and the
// expression indexes added after it.
void ReadIndexLines(const IniFile& ini, std::string_view name, IndexDefList& withTable, IndexDefList& later) {
    for (int j = 0;; ++j) {
        std::string line = ini.ReadString(name, RunKey("Index", j));
        if (line.empty())
            return;
        CheckWholeName(name, line, "index");
        IndexDataType index = ParseIndexLine(line);
        IndexDef def = MakeIndexDef(index.IndexName, index.IndexFields, index.IndexOptions);
        (def.Has(ixExpression) ? later : withTable).push_back(def);
    }
}

// The closing message says where the table went as a full folder path: a
// relative folder text is relative to a working directory the user may not know.
std::string FolderForMessages(std::string_view directoryText) {
    namespace fs = std::filesystem;
    fs::path folder =
        directoryText.empty() ? fs::current_path() : fs::absolute(fs::path(Utf8(directoryText)));
    folder = folder.lexically_normal();
    if (folder.has_relative_path() && !folder.has_filename())
        folder = folder.parent_path(); // no trailing separator
    return folder.string();
}

} // namespace

bool CreateSelectedTable(const Session& session, const std::filesystem::path& descriptionFile,
                         const std::optional<std::string>& selected, bool aliasMode,
                         std::string_view aliasText, std::string_view directoryText, Prompter& prompter) {
    if (!selected) {
        prompter.Message(SelectTableMessage);
        return false;
    }
    if (!prompter.Confirm(CreateTableQuestion(*selected, aliasMode, aliasText, directoryText),
                          PromptIcon::Question))
        return false;
    std::string place = aliasMode ? "alias " + Utf8(aliasText) : FolderForMessages(directoryText);
    return CreateTableFromDescription(session, descriptionFile, *selected,
                                      DatabaseNameForListing(aliasMode, aliasText, directoryText), prompter,
                                      place);
}

bool CreateTableFromDescription(const Session& session, const std::filesystem::path& descriptionFile,
                                std::string_view name, std::string_view databaseName, Prompter& prompter,
                                std::string_view place) {
    IniFile ini(descriptionFile);
    Table table(session);
    table.SetTableName(name);
    table.SetTableType(TableType(TableTypeFromName(ini.ReadString(name, "Type"))));
    table.SetDatabaseName(databaseName);
    table.SetExclusive(true);
    table.FieldDefs().clear();
    std::string line = ini.ReadString(name, "Field0");
    if (line.empty()) {
        prompter.Message("Table description is corrupted: " + Utf8(name));
        return false;
    }
    for (int i = 0; !line.empty(); line = ini.ReadString(name, RunKey("Field", ++i))) {
        CheckWholeName(name, line, "field");
        table.FieldDefs().push_back(FieldToCreate(line));
    }
    IndexDefList later;
    table.IndexDefs().clear();
    ReadIndexLines(ini, name, table.IndexDefs(), later);

    // Everything the storage cannot hold is refused before the question and the create.
    table.CheckCreate(later);
    if (table.Exists() &&
        !prompter.Confirm("Table " + Utf8(table.FullName()) + " already exists. Replace it ?",
                          PromptIcon::Warning))
        return false;
    // The expression indexes are made with the table, in one step where the
    // storage allows it, so one that fails leaves the old table as it was.
    table.CreateTable(later);
    for (const auto& note : table.CreateNotes())
        prompter.Message(note, PromptIcon::Warning);
    if (place.empty())
        prompter.Message(CreatedMessage);
    else
        prompter.Message(CreatedMessage + "\nTable " + Utf8(table.FullName()) + " was created in " +
                         std::string(place));
    return true;
}

} // namespace velkar
