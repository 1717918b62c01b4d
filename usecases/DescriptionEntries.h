#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

#include "DescriptionNames.h"

namespace velkar {

class IniFile;

// What the workflows that write descriptions share: finding a name under
// [Tables], emptying a description before it is written anew, and the
// checks of the names that go into it.

// The description name of a table as listed: a SQL database's table keeps
// its own spelling (creating the description names the same table again),
// a file table's name is upper-cased.
std::string DescriptionNameOf(std::string_view table, bool sqlDatabase);

// Where a name stands under [Tables]: whether it is listed (compared
// upper-cased), and the first free NameN number.
struct ListedNames {
    int firstFree = 1;
    bool found = false;
};

// The [Tables] names of a file as Add All keeps them between its saves: one
// look-up a table instead of a pass over every name listed.
struct ListedIndex {
    std::unordered_set<std::string> upper; // the names, upper-cased
    int firstFree = 1;

    explicit ListedIndex(const IniFile& ini);
};

ListedNames FindListed(const IniFile& ini, std::string_view name, const ListedIndex* index = nullptr);

// Empties the field, index, label and edit runs of an existing description;
// the keys stay with empty values.
void ClearDescription(IniFile& ini, std::string_view name);

// Keys past a gap in an old run were never cleared; once the new lines close
// the gap such a key would join the run, so the key after the last new line
// is emptied.
void EndRun(IniFile& ini, std::string_view name, const char* prefix, int count);

// "Table T: the field name F holds a double quote, which a description line
// cannot hold". Throws DescriptionError.
void CheckName(std::string_view table, std::string_view what, std::string_view name, NameRole role);

// name: the description name made from table (as listed).
void CheckTableName(std::string_view table, std::string_view name);

} // namespace velkar
