#include "FieldListSaver.h"

#include "DescriptionError.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "LockedIniFile.h"
#include "NameTables.h"
#include "Win1251.h"

namespace velkar {

namespace {

// A double quote in a name would end the quoted name early and the rest of
// the line would be misread: refuse before anything is written.
void CheckNames(const FieldRows& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r][colName].find('"') != std::string::npos)
            throw DescriptionError("Field " + std::to_string(r + 1) + " (" + Win1251ToUtf8(rows[r][colName]) +
                                   "): a field name cannot hold a double quote. Nothing was saved.");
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
    CheckNames(rows);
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
