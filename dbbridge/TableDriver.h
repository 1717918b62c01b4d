#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "TableStructure.h"

namespace velkar {

// One kind of storage in one place (the Paradox tables of a folder, a SQLite
// file). Table names are Windows-1251 and final: a file table's name carries
// its extension. Every failure is an EngineError.
class TableDriver {
public:
    virtual ~TableDriver() = default;

    // Table names as the storage spells them, in no particular order.
    virtual std::vector<std::string> ListTables() const = 0;
    virtual bool Exists(std::string_view table) const = 0;
    virtual TableStructure Read(std::string_view table) const = 0;
    // Throws, naming the field or index, when the storage cannot hold what is
    // asked for; writes nothing. extraIndexes are indexes that AddIndex will
    // add after the create.
    virtual void CheckCreate(std::string_view table, const TableStructure& structure,
                             const IndexDefList& extraIndexes) const = 0;
    // Creates the table, replacing a table of that name; checks first.
    virtual void Create(std::string_view table, const TableStructure& structure) = 0;
    virtual void AddIndex(std::string_view table, const IndexDef& index) = 0;
    // What a created table keeps otherwise than described (UTF-8, one line
    // each), said to the user after the create; empty when all is kept.
    virtual std::vector<std::string> CreateNotes(std::string_view table,
                                                 const TableStructure& structure) const {
        (void)table;
        (void)structure;
        return {};
    }
    // Create followed by AddIndex of each of laterIndexes. SQL drivers
    // override it to do all of it in one transaction, so a failing index
    // leaves the old table (and its rows) as it was.
    virtual void CreateWithIndexes(std::string_view table, const TableStructure& structure,
                                   const IndexDefList& laterIndexes) {
        Create(table, structure);
        for (const auto& index : laterIndexes)
            AddIndex(table, index);
    }
};

} // namespace velkar
