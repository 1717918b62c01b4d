#include "FieldListSaver.h"

#include "DescriptionError.h"
#include "DescriptionList.h"
#include "DescriptionNames.h"
#include "IniFile.h"
#include "LockedIniFile.h"
#include "NameTables.h"
#include "Win1251.h"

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
    }
}

} // namespace

std::string FieldLineOf(const FieldRow& row) {
    std::string line = "\"" + row[colName] + "\"," + row[colType] + "," + row[colSize] + ",";
    if (row.precision != 0 && SameText1251(row[colType], FieldTypeNames[ftBCD]))
        line += std::to_string(row.precision) + ",";
    line += BooleanNames[row.required ? 1 : 0];
    return line;
}

void SaveFieldList(const std::filesystem::path& descriptionFile, std::string_view section, const FieldRows& rows) {
    CheckCells(section, rows);
    LockedIniFile locked(descriptionFile);
    IniFile& ini = locked.Ini();
    IniBatch batch(ini);
    for (std::size_t r = 0; r < rows.size(); ++r)
        ini.WriteString(section, RunKey("Field", int(r)), FieldLineOf(rows[r]));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ini.WriteString(section, RunKey("Label", int(r)), rows[r][colLabel]);
        ini.WriteString(section, RunKey("Edit", int(r)), rows[r][colEdit]);
    }
    // Ends the run so that rows deleted in the grid are not read back.
    ini.WriteString(section, RunKey("Field", int(rows.size())), "");
    batch.Commit();
}

} // namespace velkar
