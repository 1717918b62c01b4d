#include "FieldListSaver.h"

#include <map>
#include <optional>

#include "DescriptionAdditions.h"
#include "DescriptionError.h"
#include "DescriptionList.h"
#include "DescriptionNames.h"
#include "FieldRowEditing.h"
#include "IndexFollowsFields.h"
#include "IniFile.h"
#include "LockedIniFile.h"
#include "NameTables.h"
#include "Prompter.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// A double quote in a name would end the quoted name early and the rest of
// the line would be misread, a line break would end the line: refuse before
// anything is written.
void CheckCells(std::string_view section, const FieldRows& rows) {
    if (std::string problem = NameProblem(section, NameRole::Table); !problem.empty())
        throw DescriptionError("Table " + ShownName(section) + ": a table name cannot hold " + problem +
                               ". Nothing was saved.");
    constexpr std::pair<FieldColumn, const char*> values[] = {
        {colLabel, "the Label"}, {colEdit, "the Edit class"}, {colType, "the Type"}, {colSize, "the Size"}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto refuse = [&](const std::string& what, const std::string& problem) {
            throw DescriptionError("Field " + std::to_string(r + 1) + " (" + ShownName(rows[r][colName]) +
                                   "): " + what + " cannot hold " + problem + ". Nothing was saved.");
        };
        if (std::string problem = NameProblem(rows[r][colName], NameRole::Field); !problem.empty())
            refuse("a field name", problem);
        for (auto [column, what] : values)
            if (std::string problem = NameProblem(rows[r][column], NameRole::Value); !problem.empty())
                refuse(what, problem);
        // Any other text would be read back as a size of 0 without a word.
        if (std::string problem = FieldSizeProblem(rows[r][colSize]); !problem.empty())
            throw DescriptionError("Field " + std::to_string(r + 1) + " (" + ShownName(rows[r][colName]) +
                                   "): " + problem + ". Nothing was saved.");
    }
}

// The foreign key lines with the fields renamed in the grid renamed in them
// too; nullopt when none names a renamed field.
std::optional<std::vector<std::string>> ForeignKeysAfterRenames(const IniFile& ini, std::string_view section,
                                                                const FieldRows& rows) {
    std::map<std::string, std::string> renamed;
    for (const FieldRow& row : rows)
        if (!row.loadedName.empty() && row.loadedName != row[colName])
            renamed[row.loadedName] = row[colName];
    bool changed = false;
    std::vector<std::string> lines;
    for (ForeignKey key : ReadForeignKeys(ini, section)) {
        std::string fields;
        std::size_t start = 0;
        for (std::size_t end = 0; end != std::string::npos; start = end + 1) {
            end = key.fields.find(';', start);
            std::string name = key.fields.substr(start, end == std::string::npos ? end : end - start);
            if (auto found = renamed.find(name); found != renamed.end()) {
                name = found->second;
                changed = true;
            }
            fields += (fields.empty() ? "" : ";") + name;
        }
        key.fields = fields;
        lines.push_back(ForeignKeyText(key));
    }
    if (!changed)
        return std::nullopt;
    return lines;
}

} // namespace

std::string FieldLineOf(const FieldRow& row) {
    std::string line = "\"" + row[colName] + "\"," + row[colType] + "," + row[colSize] + ",";
    if (row.precision != 0 && SameText1251(row[colType], FieldTypeName(ftBCD)))
        line += std::to_string(row.precision) + ",";
    line += BooleanNames[row.required ? 1 : 0];
    return line;
}

void SaveFieldList(const std::filesystem::path& descriptionFile, std::string_view section,
                   const FieldRows& rows, Prompter* prompter) {
    CheckCells(section, rows);
    // The question is asked before the lock is taken, so that no other
    // writer waits on the user.
    bool dropDeleted = false;
    if (prompter != nullptr) {
        IndexLinePlan asked = PlanIndexLines(IniFile(descriptionFile), section, rows, false);
        dropDeleted = !asked.dropped.empty() &&
                      prompter->Confirm(DropIndexesQuestion(asked.dropped), PromptIcon::Question);
    }
    LockedIniFile locked(descriptionFile);
    IniFile& ini = locked.Ini();
    IndexLinePlan indexes = PlanIndexLines(ini, section, rows, dropDeleted);
    IniBatch batch(ini);
    if (indexes.changed) {
        for (std::size_t j = 0; j < indexes.lines.size(); ++j)
            ini.WriteString(section, RunKey("Index", int(j)), indexes.lines[j]);
        ini.WriteString(section, RunKey("Index", int(indexes.lines.size())), "");
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        ini.WriteString(section, RunKey("Field", int(r)), FieldLineOf(rows[r]));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ini.WriteString(section, RunKey("Label", int(r)), rows[r][colLabel]);
        ini.WriteString(section, RunKey("Edit", int(r)), rows[r][colEdit]);
    }
    // Ends the run so that rows deleted in the grid are not read back.
    ini.WriteString(section, RunKey("Field", int(rows.size())), "");
    // The computed marks follow their rows (renamed, moved or deleted); a
    // description that never had one gets no run.
    std::vector<std::string> computed;
    for (const FieldRow& row : rows)
        if (row.computed)
            computed.push_back(ComputedLine(row[colName]));
    WriteRun(ini, section, ComputedRun, computed);
    // A foreign key is made of the table's own fields: renamed, they are renamed in it.
    if (auto foreignKeys = ForeignKeysAfterRenames(ini, section, rows))
        WriteRun(ini, section, ForeignKeyRun, *foreignKeys);
    batch.Commit();
}

} // namespace velkar
