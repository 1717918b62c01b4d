#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DescriptionRecords.h"
#include "Session.h"

namespace velkar {

class Prompter;

// The table type a description name stands for, tested on the upper-cased
// name: contains ".DBF" ttDBase, else ".DB" ttParadox, else ".TXT" ttASCII,
// else ttDefault.
TableType TableTypeOfDescriptionName(std::string_view name);

// The field line and the index line a description holds for a definition
// (Windows-1251). dBASE numbers (ftFloat with a precision) are written as
// ftBCD with their precision, and so is the ftBCD of a SQL table (ttDefault)
// that has one; a dBASE double (ftFloat without one) is written as ftFloat.
std::string DescribeFieldLine(const FieldDescription& field, TableType tableType);
std::string DescribeIndexLine(const IndexDef& index);

// Writes the description of table tableName (as listed) of databaseName
// under the description name (DescriptionNameOf by the callers, in
// usecases/DescriptionEntries.h). An empty name shows "Table Name is
// empty"; an existing description is rewritten only after "Table
// description exists. Overwrite ?" is answered Yes. The table is read
// and its names are checked (a name a description line cannot hold is
// refused) before anything is written, and the file is rewritten once under
// its lock, so a table that cannot be opened leaves the file as it was.
// True when written.
// Throws EngineError, and DescriptionError when the file cannot be written.
bool DescribeTable(const Session& session, const std::filesystem::path& descriptionFile,
                   std::string_view databaseName, std::string_view tableName, std::string_view name,
                   Prompter& prompter);

// Add: describes one table of the table list under DescriptionNameOf its
// name ("Table Name is empty" for an empty one); returns the refilled
// description list.
std::vector<std::string> AddTableDescription(const Session& session,
                                             const std::filesystem::path& descriptionFile,
                                             std::string_view databaseName, std::string_view tableName,
                                             Prompter& prompter);

// Called after each table of Add All with (done, total); false cancels the rest.
using DescribeProgress = std::function<bool(int done, int total)>;

// A save of Add All that failed: its message (UTF-8) and the tables (as
// listed) whose descriptions it held, none of which was written.
struct AddAllSaveFailure {
    std::string message;
    std::vector<std::string> tables;
};

struct AddAllResult {
    std::vector<std::string> descriptionList; // refilled
    // Tables whose description failed, with the error's text (UTF-8). The
    // loop goes on after each; the window may leave them unshown.
    std::vector<std::pair<std::string, std::string>> failures;
    // Saves that failed; one entry for consecutive saves failing alike.
    std::vector<AddAllSaveFailure> saveFailures;
    // Tables whose existing description was kept: the overwrite question was answered No.
    std::vector<std::string> leftAlone;
    // What the descriptions written leave out ("Table T: ..."), one line
    // each (UTF-8); shown once after the run instead of after each table.
    std::vector<std::string> warnings;
    bool cancelled = false;
};

// Add All: describes every table of the list in turn, as Add does; the
// overwrite question carries the description name on a second line and
// offers Yes to All and No to All (Prompter::ConfirmForAll). The
// descriptions are saved about once a second (less often when a save takes
// long) and at the end (also after a cancel), so a long run does not rewrite
// the file after every table; each save re-reads the file under its lock, so
// other writers' changes stay. The tables of a SQL database are read through
// one driver (one connection) for the whole run.
AddAllResult AddAllTableDescriptions(const Session& session, const std::filesystem::path& descriptionFile,
                                     std::string_view databaseName,
                                     const std::vector<std::string>& tableNames, Prompter& prompter,
                                     const DescribeProgress& progress = {});

// What Add All could not do, one line each (UTF-8): "TABLE: message" for a
// table that failed, "message; not described: N tables[: A, B]" for a save
// that failed (said once, however many tables it held). Tables left alone
// after a No are not listed. Empty when all went well.
std::vector<std::string> AddAllProblemLines(const AddAllResult& result);
// "N tables" followed by their names when there are at most 10.
std::string CountedTables(const std::vector<std::string>& tables);

} // namespace velkar
