/*
 * Writes table descriptions into an ini file: a numbered list of names under "Tables", and a
 * section per described table with its type, database, fields, labels and indexes. DescribeTable
 * and AddAllTableDescriptions both go through DescribeInto, which opens the real table and checks
 * its names before it changes the ini. AddTableNames only extends the list, and AddNewDescription
 * writes a fixed starter structure without opening a table. Numbered keys form runs that end at
 * the first empty value, so a gap hides whatever follows it.
 */
#include "TableDescriber.h"

#include <chrono>

#include "DescriptionError.h"
#include "DescriptionList.h"
#include "EngineMessages.h"
#include "IniFile.h"
#include "NameTables.h"
#include "Prompter.h"
#include "Table.h"
#include "Win1251.h"

namespace velkar {

namespace {

const std::string EmptyNameMessage = "Table Name is empty";
const std::string OverwriteQuestion = "Table description exists. Overwrite ?";

struct ListedNames {
    // Names in the list are numbered from 1, while Field, Index, Label and Edit keys start at 0.
    int firstFree = 1;
    bool found = false;
};

// Walks Name1, Name2 and so on to the first empty value. With Name1=A.DB and Name2=B.DB, looking
// for b.db gives found = true and firstFree = 3: the walk goes on after a match, so firstFree is
// the end of the run either way.
ListedNames FindListed(const IniFile& ini, std::string_view name) {
    ListedNames listed;
    for (;; ++listed.firstFree) {
        std::string value = ini.ReadString("Tables", RunKey("Name", listed.firstFree));
        if (value.empty())
            return listed;
        listed.found = listed.found || UpperCase1251(value) == UpperCase1251(name);
    }
}

// Empties the field, index, label and edit runs of an existing description;
// the keys stay with empty values.
void ClearDescription(IniFile& ini, std::string_view name) {
    for (const char* prefix : {"Field", "Index"}) {
        // Key 0 is emptied without a look at it; from key 1 on, each value is read before it is
        // emptied, because the first empty one ends the run.
        ini.WriteString(name, RunKey(prefix, 0), "");
        for (int n = 1; !ini.ReadString(name, RunKey(prefix, n)).empty(); ++n)
            ini.WriteString(name, RunKey(prefix, n), "");
    }
    // Labels and edits are emptied in pairs, and the labels alone decide how far to go. With
    // Label0 to Label2 filled, pairs 0, 1 and 2 are emptied, and the empty Label3 stops the loop.
    for (int n = 0;; ++n) {
        ini.WriteString(name, RunKey("Label", n), "");
        ini.WriteString(name, RunKey("Edit", n), "");
        if (ini.ReadString(name, RunKey("Label", n + 1)).empty())
            break;
    }
}

// Keys past a gap in an old run were never cleared; once the new lines close
// the gap such a key would join the run, so the key after the last new line
// is emptied.
void EndRun(IniFile& ini, std::string_view name, const char* prefix, int count) {
    // Keys start at 0, so the key numbered count is the first one past the new lines: two fields
    // fill Field0 and Field1, and Field2 is emptied.
    if (!ini.ReadString(name, RunKey(prefix, count)).empty())
        ini.WriteString(name, RunKey(prefix, count), "");
}

// A double quote ends a quoted value early: such a name cannot be described.
void CheckQuotable(std::string_view table, std::string_view what, std::string_view text) {
    if (text.find('"') != std::string_view::npos)
        throw DescriptionError("Table " + Utf8(table) + ": the " + std::string(what) + " " + Utf8(text) +
                               " holds a double quote, which a description line cannot hold");
}

// Throws for the first name that cannot be written. DescribeInto calls it before its first write,
// while an old description is still whole.
void CheckDescribable(std::string_view table, const Table& t) {
    for (const auto& f : t.FieldDefs())
        CheckQuotable(table, "field name", f.Name);
    for (const auto& index : t.IndexDefs()) {
        CheckQuotable(table, "index name", index.Name);
        CheckQuotable(table, "index", index.Source());
    }
}

// An old description must have gone through ClearDescription first: this writes only the keys the
// new table needs and leaves other old keys alone, apart from the one after the last field and the
// last index.
void WriteDescription(IniFile& ini, std::string_view name, const Table& t, std::string_view databaseName) {
    ini.WriteString(name, "Type", TableTypeNames[t.GetTableType()]);
    ini.WriteString(name, "Databasename", databaseName);
    const FieldDefList& fields = t.FieldDefs();
    for (std::size_t n = 0; n < fields.size(); ++n)
        ini.WriteString(name, RunKey("Field", int(n)), DescribeFieldLine(fields[n], t.GetTableType()));
    // A label starts out as the name of its field and carries the same number.
    for (std::size_t n = 0; n < fields.size(); ++n)
        ini.WriteString(name, RunKey("Label", int(n)), fields[n].Name);
    const IndexDefList& indexes = t.IndexDefs();
    for (std::size_t n = 0; n < indexes.size(); ++n)
        ini.WriteString(name, RunKey("Index", int(n)), DescribeIndexLine(indexes[n]));
    EndRun(ini, name, "Field", int(fields.size()));
    EndRun(ini, name, "Index", int(indexes.size()));
}

// DescribeTable on a description file read before; Add All reads the file once
// for all its tables and still writes it after each one.
bool DescribeInto(const Session& session, IniFile& ini, std::string_view databaseName,
                  std::string_view tableName, std::string_view name, Prompter& prompter) {
    if (name.empty()) {
        prompter.Message(EmptyNameMessage);
        return false;
    }
    ListedNames listed = FindListed(ini, name);
    // Asked before the table is opened, so a refusal returns false with nothing read from the
    // table and nothing changed in the ini.
    if (listed.found && !prompter.Confirm(OverwriteQuestion, PromptIcon::Warning))
        return false;

    Table table(session);
    // The type is derived from the description's name, not from tableName.
    table.SetTableType(TableTypeOfDescriptionName(name));
    table.SetDatabaseName(databaseName);
    table.SetTableName(tableName);
    table.Open();
    table.UpdateIndexDefs();
    table.Close();
    // The definitions are still used after Close, here and in WriteDescription. Opening, reading
    // and checking all come before the first ini write, so a table that fails in one of them
    // leaves its old description as it was.
    CheckDescribable(tableName, table);

    IniBatch batch(ini);
    // A listed name keeps its number; a new one takes the first free number, so the run gets no
    // gap.
    if (listed.found)
        ClearDescription(ini, name);
    else
        ini.WriteString("Tables", RunKey("Name", listed.firstFree), name);
    WriteDescription(ini, name, table, databaseName);
    batch.Commit();
    return true;
}

} // namespace

// Looks for the extension anywhere in the name, without regard to case; a name holding none of the
// three gives ttDefault.
TableType TableTypeOfDescriptionName(std::string_view name) {
    std::string upper = UpperCase1251(name);
    // Must come before the test for .DB, which is also found inside .DBF: CUSTOMER.DBF would
    // otherwise count as Paradox.
    if (upper.find(".DBF") != std::string::npos)
        return ttDBase;
    if (upper.find(".DB") != std::string::npos)
        return ttParadox;
    if (upper.find(".TXT") != std::string::npos)
        return ttASCII;
    return ttDefault;
}

std::string DescribeFieldLine(const FieldDef& field, TableType tableType) {
    bool dbaseFloat = tableType == ttDBase && field.DataType == ftFloat;
    // A dBASE float is described as ftBCD and gets its precision as an extra item after the size.
    // A float AMOUNT with size 2 and precision 12 starts "AMOUNT",ftBCD,2,12, while other fields
    // go from the size straight to the required flag.
    std::string typeName = dbaseFloat ? "ftBCD" : FieldTypeText(field.DataType);
    std::string line = "\"" + field.Name + "\"," + typeName + "," + std::to_string(field.Size) + ",";
    if (dbaseFloat)
        line += std::to_string(field.Precision) + ",";
    return line + std::string(BooleanNames[field.Required ? 1 : 0]);
}

std::string DescribeIndexLine(const IndexDef& index) {
    std::string line = "\"" + index.Name + "\", \"" + index.Source() + "\"";
    // Options are written in enum order, whatever order they were set in. The loop needs ixPrimary
    // to ixExpression to be consecutive values that also index IndexOptionNames.
    for (int option = ixPrimary; option <= ixExpression; ++option)
        if (index.Has(IndexOption(option)))
            line += ", " + std::string(IndexOptionNames[option]);
    return line;
}

bool DescribeTable(const Session& session, const std::filesystem::path& descriptionFile,
                   std::string_view databaseName, std::string_view tableName, std::string_view name,
                   Prompter& prompter) {
    // Tested here as well as in DescribeInto, so that an empty name is answered before the file is
    // read.
    if (name.empty()) {
        prompter.Message(EmptyNameMessage);
        return false;
    }
    IniFile ini(descriptionFile);
    return DescribeInto(session, ini, databaseName, tableName, name, prompter);
}

std::vector<std::string> AddTableDescription(const Session& session,
                                             const std::filesystem::path& descriptionFile,
                                             std::string_view databaseName, std::string_view tableName,
                                             Prompter& prompter) {
    if (tableName.empty()) {
        prompter.Message(EmptyNameMessage);
        return LoadDescriptionList(descriptionFile);
    }
    // The result is not needed: after a declined overwrite the list is simply loaded unchanged. An
    // exception goes on to the caller.
    DescribeTable(session, descriptionFile, databaseName, tableName, UpperCase1251(tableName), prompter);
    return LoadDescriptionList(descriptionFile);
}

AddAllResult AddAllTableDescriptions(const Session& session, const std::filesystem::path& descriptionFile,
                                     std::string_view databaseName,
                                     const std::vector<std::string>& tableNames, Prompter& prompter,
                                     const DescribeProgress& progress) {
    // Rewriting the whole description file after every table would make a
    // long run quadratic in the file's size; the descriptions are saved about
    // once a second instead, and at the end, cancelled or not.
    using Clock = std::chrono::steady_clock;
    constexpr auto saveInterval = std::chrono::seconds(1);
    AddAllResult result;
    IniFile ini(descriptionFile);
    std::vector<std::string> unsaved; // tables described since the last save
    auto lastSave = Clock::now();
    // Ends the current batch. When the write fails, each table described since the last save is
    // reported as failed with the same reason, since none of them can be counted as saved.
    auto save = [&] {
        try {
            ini.CommitBatch();
        } catch (const DescriptionError& e) {
            for (const auto& table : unsaved)
                result.failures.emplace_back(table, e.what());
            ini = IniFile(descriptionFile); // what failed to be written is not written later either
        }
        unsaved.clear();
        lastSave = Clock::now();
    };
    ini.BeginBatch();
    const int total = int(tableNames.size());
    for (int done = 0; done < total; ++done) {
        const std::string& table = tableNames[done];
        std::string name = UpperCase1251(table);
        if (name.empty()) {
            prompter.Message(EmptyNameMessage);
        } else {
            try {
                // A declined overwrite returns false, so that table is neither waiting to be saved
                // nor a failure.
                if (DescribeInto(session, ini, databaseName, table, name, prompter))
                    unsaved.push_back(table);
            } catch (const std::exception& e) {
                // One table that cannot be described does not stop the run; its reason is kept and
                // the next table follows.
                result.failures.emplace_back(table, e.what());
            }
        }
        if (Clock::now() - lastSave >= saveInterval) {
            save();
            // save has ended the batch, so the next tables need a new one. The time is looked at
            // only between tables, so a slow table delays the save.
            ini.BeginBatch();
        }
        // A false from progress after the last table is no cancel, because nothing is left to
        // skip: with three tables it counts after the first or second only.
        if (progress && !progress(done + 1, total) && done + 1 < total) {
            result.cancelled = true;
            break;
        }
    }
    // Writes what the last timed save did not cover, also after a cancel.
    save();
    // What was saved is what the file holds: no need to read it again.
    result.descriptionList = ReadDescriptionList(ini);
    return result;
}

std::vector<std::string> AddTableNames(const std::filesystem::path& descriptionFile,
                                       const std::vector<std::string>& tableNames) {
    IniFile ini(descriptionFile);
    // The number moves on only when a name is written: with Name1 to Name4 in use, a.db, an empty
    // entry and b.db become Name5=A.DB and Name6=B.DB.
    int number = FirstFreeNameNumber(ini);
    IniBatch batch(ini);
    // Empty entries are skipped without leaving a gap, which would end the run there.
    for (const auto& table : tableNames)
        if (!table.empty())
            ini.WriteString("Tables", RunKey("Name", number++), UpperCase1251(table));
    batch.Commit();
    return LoadDescriptionList(descriptionFile);
}

std::optional<std::vector<std::string>> AddNewDescription(const std::filesystem::path& descriptionFile,
                                                          Prompter& prompter) {
    IniFile ini(descriptionFile);
    int number = FirstFreeNameNumber(ini);
    std::optional<std::string> answer =
        prompter.InputText("Enter Table Name", "New Table Name", "TABLE" + std::to_string(number));
    // No value tells the caller that nothing was added: the input was cancelled, the name was
    // blank or the overwrite was declined.
    if (!answer)
        return std::nullopt;
    std::string name = Utf8ToWin1251(*answer);
    if (name.find_first_not_of(' ') == std::string::npos) {
        prompter.Message(EmptyNameMessage);
        return std::nullopt;
    }
    ListedNames listed = FindListed(ini, name);
    // A section can exist without an entry in the list, so both are looked at before its content
    // is replaced.
    bool exists = listed.found || ini.SectionExists(name);
    if (exists && !prompter.Confirm(OverwriteQuestion, PromptIcon::Warning))
        return std::nullopt;

    IniBatch batch(ini);
    // A section that was not listed gets its entry here and is still emptied below.
    if (!listed.found)
        ini.WriteString("Tables", RunKey("Name", number), name);
    if (exists)
        ClearDescription(ini, name);
    ini.WriteString(name, "Field0", "\"ID\",ftInteger,0,false");
    ini.WriteString(name, "Field1", "\"NAME\",ftString,10,false");
    ini.WriteString(name, "Index0", "\"\",\"ID\", ixPrimary, ixUnique");
    // The counts must match the lines written above: Field0 and Field1 make 2, Index0 makes 1.
    EndRun(ini, name, "Field", 2);
    EndRun(ini, name, "Index", 1);
    batch.Commit();
    return LoadDescriptionList(descriptionFile);
}

} // namespace velkar
