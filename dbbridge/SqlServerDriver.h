#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "SqlConnection.h"
#include "SqlExpressionCheck.h"
#include "SqlNames.h"
#include "TableDriver.h"

namespace velkar {

// What the drivers of SQL servers (Firebird, PostgreSQL) share: names matched
// exactly or else without regard to case, creation in one transaction (an
// existing table is dropped inside it, so a failure leaves it whole), and the
// checks that every description meets before anything is written. Index
// names are one name space for the whole database there, but per table in
// descriptions: an index is stored with its table's name (or a short tag of
// it) in front, and reading takes the prefix off again.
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
        UnquotedNames unquoted;   // how the server reads a name without quotes
        SqlDialect dialect;       // how it reads an expression's quotes
    };
    SqlServerDriver(std::unique_ptr<SqlConnection> connection, Limits limits, std::string place);

    const SqlConnection& Connection() const { return *connection_; }
    std::size_t NameLimit() const { return limits_.maxNameBytes; } // identifiers, in UTF-8 bytes
    const std::string& Place() const { return place_; }

    // The tables as stored, user tables only.
    virtual QStringList StoredTableNames() const = 0;
    virtual TableStructure ReadStored(const QString& stored, std::string_view table) const = 0;
    // The table that has an index (or constraint) of that name, or "".
    virtual QString TableOfIndex(const QString& indexName) const = 0;
    // What this storage cannot hold of one field or index: throws EngineError.
    virtual void CheckField(std::string_view table, const FieldDescription& field) const = 0;
    // Of a named, non-primary index on fields (the rest is checked alike for
    // every server).
    virtual void CheckFieldIndex(std::string_view table, const TableStructure& s,
                                 const IndexDef& index) const = 0;
    virtual QString TableReference(std::string_view table) const; // the quoted name
    // s: the whole table, whose indexes may decide how a column compares.
    virtual QString ColumnSql(const FieldDescription& field, bool key, const TableStructure& s) const = 0;
    virtual QString CreateIndexSql(std::string_view table, const IndexDef& index) const = 0;
    // The stored name of a table, "" when there is none. The tables are
    // listed once and kept until this driver creates or changes a table, so
    // that describing a database of thousands of tables lists them once.
    QString StoredName(std::string_view table) const;

private:
    void CheckNames(std::string_view table, const TableStructure& s, const IndexDefList& extra) const;
    void CheckIndex(std::string_view table, const TableStructure& s, const IndexDef& index) const;
    QString CreateTableSql(std::string_view table, const TableStructure& s) const;

    // The stored table names as last listed, and the exact ones as a set.
    struct ListedTables {
        QStringList names;
        QSet<QString> exact;
    };
    const ListedTables& Listed() const;

    std::unique_ptr<SqlConnection> connection_;
    mutable std::optional<ListedTables> listed_;
    Limits limits_;
    std::string place_;
};

// The name an index of a table is stored under, and back: "TABLE.INDEX",
// or when that passes the server's limit of maxBytes (UTF-8) a short tag of
// the table in its place ("V1A2B3C.INDEX"). Reading takes either prefix off.
std::string StoredIndexName(std::string_view table, std::string_view index, std::size_t maxBytes);
std::string IndexNameOf(std::string_view table, std::string_view stored);
// The longest index name (UTF-8 bytes) that fits a limit of maxBytes.
std::size_t MaxIndexNameBytes(std::size_t maxBytes);

// The primary index among indexes, or nullptr.
const IndexDef* FindPrimaryIndex(const IndexDefList& indexes);

} // namespace velkar
