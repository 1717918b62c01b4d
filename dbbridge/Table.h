#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DescriptionRecords.h"
#include "IndexDef.h"
#include "Session.h"

namespace velkar {

// A table object: the settings say which table, Open reads its fields (and
// UpdateIndexDefs its indexes), CreateTable makes a table from the field and
// index definitions. Settings change only while the table is closed. Names
// are Windows-1251; every failure is an EngineError.
class Table {
public:
    explicit Table(const Session& session) : session_(session) {}

    const std::string& DatabaseName() const { return databaseName_; }
    const std::string& TableName() const { return tableName_; }
    TableType GetTableType() const { return tableType_; }
    bool Exclusive() const { return exclusive_; }
    void SetDatabaseName(std::string_view name);
    void SetTableName(std::string_view name);
    void SetTableType(TableType type);
    // Kept as a setting; these drivers take no locks, so it changes nothing yet.
    void SetExclusive(bool exclusive);

    // Reads the field definitions; throws when the table cannot be opened.
    void Open();
    // Closing a closed table does nothing.
    void Close();
    bool Active() const { return active_; }

    FieldDescriptionList& FieldDefs() { return fieldDefs_; }
    const FieldDescriptionList& FieldDefs() const { return fieldDefs_; }
    IndexDefList& IndexDefs() { return indexDefs_; }
    const IndexDefList& IndexDefs() const { return indexDefs_; }
    // The foreign keys the last Open read (SQL databases).
    const std::vector<ForeignKey>& ForeignKeys() const { return foreignKeys_; }
    // What the last Open noticed that the description leaves out (UTF-8 messages).
    const std::vector<std::string>& Warnings() const { return warnings_; }
    // The code page of the table's text, as the last Open read it (0: none of its own).
    unsigned TextCodePage() const { return textCodePage_; }
    // Fills IndexDefs from the open table (or leaves them for a closed one).
    void UpdateIndexDefs();

    // The table's name in its storage, with the extension its type adds.
    std::string FullName() const;
    bool Exists() const;
    // Throws when the storage cannot hold the definitions and indexes that
    // AddIndex will add later; writes nothing.
    void CheckCreate(const IndexDefList& laterIndexes = {}) const;
    // Creates the table from the definitions, replacing one of that name,
    // and adds laterIndexes (the expression indexes) in the same step where
    // the storage can: a failure then leaves the old table. Closed tables only.
    void CreateTable(const IndexDefList& laterIndexes = {});
    // What CreateTable makes otherwise than defined (UTF-8 lines).
    std::vector<std::string> CreateNotes() const;
    // Adds an index to the open table.
    void AddIndex(std::string_view name, std::string_view fieldsOrExpression, IndexOptionSet options);

private:
    void RequireClosed(const char* what) const;
    TableLocation Locate() const;

    const Session& session_;
    std::string databaseName_;
    std::string tableName_;
    TableType tableType_ = ttDefault;
    bool exclusive_ = false;
    bool active_ = false;
    FieldDescriptionList fieldDefs_;
    IndexDefList indexDefs_;
    IndexDefList openIndexes_; // read by Open, shown by UpdateIndexDefs
    std::vector<std::string> warnings_;
    std::vector<ForeignKey> foreignKeys_;
    unsigned textCodePage_ = 0;
};

} // namespace velkar
