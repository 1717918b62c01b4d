/*
 * Adds entries to a description file, either a batch of table names or one new description with a
 * starter layout. Both public functions write through a LockedIniFile, group their writes in an
 * IniBatch and return the reloaded list. The interactive one settles name and overwriting on an
 * unlocked view, then checks again under the lock.
 */
#include "usecases/NewDescriptions.h"

#include "DescriptionList.h"
#include "IniFile.h"
#include "LockedIniFile.h"
#include "Prompter.h"
#include "platform/Win1251.h"
#include "usecases/DescriptionEntries.h"
#include "usecases/Questions.h"

namespace velkar {

std::vector<std::string> AddTableNames(const std::filesystem::path& descriptionFile,
                                       const std::vector<std::string>& tableNames, bool sqlDatabase) {
    // The whole list is checked before the file is opened, so a throw here leaves it untouched.
    for (const auto& table : tableNames)
        CheckTableName(table, table);
    LockedIniFile locked(descriptionFile);
    IniFile& ini = locked.Ini();
    // Counts up only for names written: if 3 is the first free number, "A", "" and "B" use just 3
    // and 4.
    int number = FirstFreeNameNumber(ini);
    IniBatch batch(ini);
    // Empty entries are skipped without leaving a gap, which would end the run there.
    for (const auto& table : tableNames)
        if (!table.empty())
            ini.WriteString("Tables", RunKey("Name", number++), DescriptionNameOf(table, sqlDatabase));
    batch.Commit();
    return LoadDescriptionList(descriptionFile);
}

namespace {

bool DescriptionExists(const IniFile& ini, std::string_view name) {
    return FindListed(ini, name).found || ini.SectionExists(name);
}

void WriteNewDescription(IniFile& ini, const std::string& name) {
    ListedNames listed = FindListed(ini, name);
    IniBatch batch(ini);
    if (!listed.found)
        ini.WriteString("Tables", RunKey("Name", listed.firstFree), name);
    if (listed.found || ini.SectionExists(name))
        ClearDescription(ini, name);
    ini.WriteString(name, "Field0", "\"ID\",ftInteger,0,false");
    ini.WriteString(name, "Field1", "\"NAME\",ftString,10,false");
    ini.WriteString(name, "Index0", "\"\",\"ID\", ixPrimary, ixUnique");
    // The counts are the first numbers past the entries above: Field0 and Field1 give 2, Index0
    // gives 1.
    EndRun(ini, name, "Field", 2);
    EndRun(ini, name, "Index", 1);
    batch.Commit();
}

} // namespace

std::optional<std::vector<std::string>> AddNewDescription(const std::filesystem::path& descriptionFile,
                                                          Prompter& prompter, std::string* newName) {
    std::optional<std::string> name;
    bool confirmed = false;
    {
        // The questions are asked on the file as it is now, without its
        // lock: nobody waits on an open question.
        IniFile view(descriptionFile);
        std::optional<std::string> answer = prompter.InputText(
            "Enter Table Name", "New Table Name", "TABLE" + std::to_string(FirstFreeNameNumber(view)));
        if (!answer)
            return std::nullopt;
        name = Utf8ToWin1251(*answer);
        if (name->find_first_not_of(' ') == std::string::npos) {
            prompter.Message(EmptyTableNameMessage);
            return std::nullopt;
        }
        CheckTableName(*name, *name);
        // Past this block, true means the user agreed to overwrite; false means the name was free
        // in the view, so it is looked up again under the lock.
        confirmed = DescriptionExists(view, *name);
        if (confirmed && !prompter.Confirm(OverwriteDescriptionQuestion, PromptIcon::Warning))
            return std::nullopt;
    }
    LockedIniFile locked(descriptionFile);
    if (!confirmed && DescriptionExists(locked.Ini(), *name) &&
        !prompter.Confirm(OverwriteDescriptionQuestion, PromptIcon::Warning))
        return std::nullopt; // written by another program meanwhile
    WriteNewDescription(locked.Ini(), *name);
    // Set only after the write, so the caller's string is unchanged when nullopt is returned.
    if (newName)
        *newName = *name;
    return LoadDescriptionList(descriptionFile);
}

} // namespace velkar
