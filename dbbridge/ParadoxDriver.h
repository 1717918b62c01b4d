#pragma once
#include <filesystem>

#include "TableDriver.h"
#include "TableFiles.h"

namespace velkar {

// Paradox tables (.DB) of a folder, through pxlib: fields and the primary key
// (the first fields of the table, kept in the .PX file). Required flags (.VAL)
// and secondary indexes (.Xnn/.Ynn) are beyond pxlib and refused on create.
class ParadoxDriver : public TableDriver {
public:
    explicit ParadoxDriver(std::filesystem::path folder) : files_(std::move(folder)) {}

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
