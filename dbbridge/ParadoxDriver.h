#pragma once
#include <filesystem>

#include "StoredNames.h"
#include "TableDriver.h"
#include "TableFiles.h"
#include "dbbridge/formats/ParadoxHeader.h"

namespace velkar {

// Paradox tables (.DB) of a folder. Describing reads the headers of the table
// and of its secondary indexes (.Xnn, .XGn) with our own reader; creating
// goes through pxlib: fields and the primary key (the first fields of the
// table, kept in the .PX file). Required flags (.VAL) and secondary indexes
// are refused on create.
class ParadoxDriver : public TableDriver {
public:
    // Names of tables that declare no code page (Paradox 3.x) are read in undeclaredCodePage.
    explicit ParadoxDriver(std::filesystem::path folder,
                           unsigned undeclaredCodePage = DefaultUndeclaredCodePage)
        : files_(std::move(folder)), undeclaredCodePage_(undeclaredCodePage) {}

    std::vector<std::string> ListTables() const override;
    bool Exists(std::string_view table) const override;
    TableStructure Read(std::string_view table) const override;
    void CheckCreate(std::string_view table, const TableStructure& structure,
                     const IndexDefList& extraIndexes) const override;
    void Create(std::string_view table, const TableStructure& structure) override;
    void AddIndex(std::string_view table, const IndexDef& index) override;

private:
    // The description of a table whose header has been read.
    TableStructure ReadStructure(std::string_view table, const ParadoxHeader& header) const;
    void ReadSecondaryIndexes(std::string_view table, const ParadoxHeader& header, NameCodePage codePage,
                              TableStructure& s) const;
    void ReadValidityChecks(std::string_view table, const ParadoxHeader& header, TableStructure& s) const;
    TableFiles files_;
    unsigned undeclaredCodePage_;
};

} // namespace velkar
