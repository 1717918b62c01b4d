#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "SqlConnection.h"
#include "TableDriver.h"

namespace velkar {

// What the drivers of SQL servers (Firebird, PostgreSQL) share: names matched
// exactly or else without regard to case, creation in one transaction (an
// existing table is dropped inside it, so a failure leaves it whole), and the
// checks that every description meets before anything is written. Index
// names are one name space for the whole database there, but per table in
// descriptions: an index is stored as "TABLE.INDEX", and reading takes the
// prefix off again.
class SqlServerDriver : public TableDriver {
public:
    std::vector<std::string> ListTables() const override;
    bool Exists(std::string_view table) const override;
    TableStructure Read(std::string_view table) const override;
    void CheckCreate(std::string_view table, const TableStructure& structure,
                     const IndexDefList& extraIndexes) const override;
    void Create(std::string_view table, const TableStructure& structure) override;
    void CreateWithIndexes(std::string_view table, const TableStructure& structure,
                           const IndexDefList& laterIndexes) override;
    void AddIndex(std::string_view table, const IndexDef& index) override;

protected:
    struct Limits {
        std::string storage;      // "Firebird", for messages
        std::size_t maxNameBytes; // identifiers, in UTF-8 bytes
    };
    SqlServerDriver(std::unique_ptr<SqlConnection> connection, Limits limits, std::string place);

    const SqlConnection& Connection() const { return *connection_; }
    const std::string& Place() const { return place_; }

    // The tables as stored, user tables only.
    virtual QStringList StoredTableNames() const = 0;
    virtual TableStructure ReadStored(const QString& stored, std::string_view table) const = 0;
    // The table that has an index (or constraint) of that name, or "".
    virtual QString TableOfIndex(const QString& indexName) const = 0;
    // What this storage cannot hold of one field or index: throws EngineError.
    virtual void CheckField(std::string_view table, const FieldDef& field) const = 0;
    // Of a named, non-primary index on fields (the rest is checked alike for
    // every server).
    virtual void CheckFieldIndex(std::string_view table, const TableStructure& s,
                                 const IndexDef& index) const = 0;
    virtual QString TableReference(std::string_view table) const; // the quoted name
    virtual QString ColumnSql(const FieldDef& field, bool key) const = 0;
    virtual QString CreateIndexSql(std::string_view table, const IndexDef& index) const = 0;
    // The stored name of a table, "" when there is none.
    QString StoredName(std::string_view table) const;

private:
    void CheckNames(std::string_view table, const TableStructure& s, const IndexDefList& extra) const;
    void CheckIndex(std::string_view table, const TableStructure& s, const IndexDef& index) const;
    QString CreateTableSql(std::string_view table, const TableStructure& s) const;

    std::unique_ptr<SqlConnection> connection_;
    Limits limits_;
    std::string place_;
};

// The name an index of a table is stored under, and back.
std::string StoredIndexName(std::string_view table, std::string_view index);
std::string IndexNameOf(std::string_view table, std::string_view stored);

// The primary index among indexes, or nullptr.
const IndexDef* FindPrimaryIndex(const IndexDefList& indexes);

} // namespace velkar
