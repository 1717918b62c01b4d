#pragma once
#include <filesystem>

#include "TableDriver.h"
#include "TableFiles.h"

namespace velkar {

// dBASE tables (.DBF) of a folder, with our own small header reader and
// writer: character, numeric, float, logical, date and memo fields (the memo
// text in a dBASE III .DBT file). Index tags (.MDX) are not read or written:
// a table whose header says it has them and whose .MDX is there, and a create
// that asks for an index, are refused with a message.
class DbaseDriver : public TableDriver {
public:
    explicit DbaseDriver(std::filesystem::path folder) : files_(std::move(folder)) {}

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
