/*
 * Keeps one table's settings and definitions and hands the work to the driver the session finds
 * for them. Being open is only a flag: Open copies what the driver read into the members, and each
 * operation locates the table anew. The settings are locked while the flag is set, so the copied
 * description keeps belonging to the table they name.
 */
#include "Table.h"

#include "EngineError.h"
#include "EngineMessages.h"

namespace velkar {

void Table::RequireClosed(const char* what) const {
    if (active_)
        throw EngineError(TableMessage(tableName_, std::string("close the table before ") + what));
}

void Table::SetDatabaseName(std::string_view name) {
    RequireClosed("changing its database");
    databaseName_ = name;
}

void Table::SetTableName(std::string_view name) {
    RequireClosed("changing its name");
    tableName_ = name;
}

void Table::SetTableType(TableType type) {
    RequireClosed("changing its type");
    if (type < ttDefault || type > ttASCII)
        throw EngineError(TableMessage(tableName_, "unknown table type " + std::to_string(int(type))));
    tableType_ = type;
}

void Table::SetExclusive(bool exclusive) {
    RequireClosed("changing its exclusive access");
    exclusive_ = exclusive;
}

TableLocation Table::Locate() const {
    if (tableName_.empty())
        throw EngineError("Table name is missing");
    return session_.Locate(databaseName_, tableName_, tableType_);
}

void Table::Open() {
    if (active_)
        return;
    TableLocation where = Locate();
    // Read comes before any member changes: if it throws, the table stays closed with its former
    // definitions.
    TableStructure s = where.driver->Read(where.table);
    fieldDefs_ = std::move(s.fields);
    openIndexes_ = std::move(s.indexes);
    warnings_ = std::move(s.warnings);
    foreignKeys_ = std::move(s.foreignKeys);
    textCodePage_ = s.textCodePage;
    // Indexes left from earlier definitions must not pass for this table's; UpdateIndexDefs fills
    // the list on request.
    indexDefs_.clear();
    active_ = true;
}

// The definitions stay after closing, so CreateTable can build a table from those Open read.
void Table::Close() {
    active_ = false;
}

void Table::UpdateIndexDefs() {
    if (active_)
        indexDefs_ = openIndexes_;
}

std::string Table::FullName() const {
    return Locate().table;
}

bool Table::Exists() const {
    TableLocation where = Locate();
    return where.driver->Exists(where.table);
}

void Table::CheckCreate(const IndexDefList& laterIndexes) const {
    TableLocation where = Locate();
    where.driver->CheckCreate(where.table, TableStructure{fieldDefs_, indexDefs_}, laterIndexes);
}

// Only fields and indexes are passed on; foreign keys and warnings from an earlier Open are not.
void Table::CreateTable(const IndexDefList& laterIndexes) {
    RequireClosed("creating it");
    TableLocation where = Locate();
    where.driver->CreateWithIndexes(where.table, TableStructure{fieldDefs_, indexDefs_}, laterIndexes);
}

std::vector<std::string> Table::CreateNotes() const {
    TableLocation where = Locate();
    return where.driver->CreateNotes(where.table, TableStructure{fieldDefs_, indexDefs_});
}

void Table::AddIndex(std::string_view name, std::string_view fieldsOrExpression, IndexOptionSet options) {
    if (!active_)
        throw EngineError(TableMessage(tableName_, "open the table before adding an index"));
    TableLocation where = Locate();
    IndexDef index = MakeIndexDef(std::string(name), std::string(fieldsOrExpression), options);
    where.driver->AddIndex(where.table, index);
    // Reading again takes the indexes as the driver now reports them. indexDefs_ keeps its old
    // content until UpdateIndexDefs is called.
    openIndexes_ = where.driver->Read(where.table).indexes;
}

} // namespace velkar
