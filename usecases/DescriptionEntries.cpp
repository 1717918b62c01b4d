/*
 * Looks names up in the numbered [Tables] list, empties an old description and checks names before
 * they are written. Numbered runs are read up to the first empty value, so an emptied key ends its
 * run. A rewrite calls ClearDescription, writes its new lines, then calls EndRun with their count.
 */
#include "usecases/DescriptionEntries.h"

#include "DescriptionAdditions.h"
#include "DescriptionError.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "platform/Win1251.h"

namespace velkar {

std::string DescriptionNameOf(std::string_view table, bool sqlDatabase) {
    // A SQL table is named exactly: an upper-cased name would be another
    // table there (PostgreSQL, quoted names of Firebird).
    return sqlDatabase ? std::string(table) : UpperCase1251(table);
}

ListedIndex::ListedIndex(const IniFile& ini) {
    for (;; ++firstFree) {
        std::string value = ini.ReadString("Tables", RunKey("Name", firstFree));
        if (value.empty())
            return;
        upper.insert(UpperCase1251(value));
    }
}

ListedNames FindListed(const IniFile& ini, std::string_view name, const ListedIndex* index) {
    // The file is not read here, so a name added since the index was built is found only if the
    // caller also inserted it and moved firstFree on.
    if (index)
        return {index->firstFree, index->upper.count(UpperCase1251(name)) > 0};
    ListedNames listed;
    for (;; ++listed.firstFree) {
        std::string value = ini.ReadString("Tables", RunKey("Name", listed.firstFree));
        if (value.empty())
            return listed;
        // The scan goes on after a match, because firstFree is known only at the end of the list.
        listed.found = listed.found || UpperCase1251(value) == UpperCase1251(name);
    }
}

void ClearDescription(IniFile& ini, std::string_view name) {
    for (const char* prefix : {"Field", "Index"}) {
        ini.WriteString(name, RunKey(prefix, 0), "");
        for (int n = 1; !ini.ReadString(name, RunKey(prefix, n)).empty(); ++n)
            ini.WriteString(name, RunKey(prefix, n), "");
    }
    // The additions are emptied where they are, and not added where they are not.
    for (const char* prefix : {ComputedRun, ForeignKeyRun})
        for (int n = 0; !ini.ReadString(name, RunKey(prefix, n)).empty(); ++n)
            ini.WriteString(name, RunKey(prefix, n), "");
    // The labels alone decide where this ends: an Edit key numbered past the last label of the run
    // keeps its value.
    for (int n = 0;; ++n) {
        ini.WriteString(name, RunKey("Label", n), "");
        ini.WriteString(name, RunKey("Edit", n), "");
        if (ini.ReadString(name, RunKey("Label", n + 1)).empty())
            break;
    }
}

void EndRun(IniFile& ini, std::string_view name, const char* prefix, int count) {
    // With old keys 0, 1 and 3 filled, clearing stopped at the empty 2. Three new lines then fill
    // 0 to 2, and key 3 must be emptied or it would be read as a fourth line.
    if (!ini.ReadString(name, RunKey(prefix, count)).empty())
        ini.WriteString(name, RunKey(prefix, count), "");
}

void CheckName(std::string_view table, std::string_view what, std::string_view name, NameRole role) {
    if (std::string problem = NameProblem(name, role); !problem.empty())
        throw DescriptionError("Table " + ShownName(table) + ": the " + std::string(what) +
                               (role == NameRole::Table ? "" : " " + ShownName(name)) + " holds " + problem +
                               ", which a description line cannot hold");
}

void CheckTableName(std::string_view table, std::string_view name) {
    CheckName(table, "table name", name, NameRole::Table);
}

} // namespace velkar
