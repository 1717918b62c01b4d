#pragma once
#include <filesystem>

#include "TableDriver.h"
#include "TableFiles.h"

namespace velkar {

// Delimited text tables of a folder: the data in NAME.TXT, the fields in the
// schema file NAME.SCH beside it. A .TXT without its .SCH is not a table.
// Text tables have no indexes and no required flags.
class TextTableDriver : public TableDriver {
public:
    explicit TextTableDriver(std::filesystem::path folder) : files_(std::move(folder)) {}

    std::vector<std::string> ListTables() const override;
    bool Exists(std::string_view table) const override;
    TableStructure Read(std::string_view table) const override;
    void CheckCreate(std::string_view table, const TableStructure& structure,
                     const IndexDefList& extraIndexes) const override;
    void Create(std::string_view table, const TableStructure& structure) override;
    void AddIndex(std::string_view table, const IndexDef& index) override;

private:
    TableFiles files_;
};

} // namespace velkar
