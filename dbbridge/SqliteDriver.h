#pragma once
#include <filesystem>

#include "SqlConnection.h"
#include "TableDriver.h"

namespace velkar {

// The tables of a SQLite file, through Qt SQL. Every field type but
// ftUnknown and ftCursor, required flags and every index option are kept:
// the declared column types name the engine's types and sizes, so a table
// reads back as it was created. The file is created when first opened.
// Identifiers are always quoted; an index expression is checked to be one
// expression before it goes into SQL.
class SqliteDriver : public TableDriver {
public:
    explicit SqliteDriver(std::filesystem::path file);
    SqliteDriver(const SqliteDriver&) = delete;
    SqliteDriver& operator=(const SqliteDriver&) = delete;

    std::vector<std::string> ListTables() const override;
    bool Exists(std::string_view table) const override;
    TableStructure Read(std::string_view table) const override;
    void CheckCreate(std::string_view table, const TableStructure& structure,
                     const IndexDefList& extraIndexes) const override;
    void Create(std::string_view table, const TableStructure& structure) override;
    void AddIndex(std::string_view table, const IndexDef& index) override;
    // Drops the old table, creates the new one and every index in one
    // transaction: on any failure the old table and its rows stay.
    void CreateWithIndexes(std::string_view table, const TableStructure& structure,
                           const IndexDefList& laterIndexes) override;

private:
    std::filesystem::path file_;
    SqlConnection connection_;
};

} // namespace velkar
