#pragma once
#include <filesystem>

#include "StoredNames.h"
#include "TableDriver.h"
#include "TableFiles.h"
#include "dbbridge/formats/DbfHeader.h"

namespace velkar {

// dBASE and FoxPro tables (.DBF) of a folder, with our own header reader
// (dBASE II to 7, FoxPro, Visual FoxPro) and writer (dBASE III: character,
// numeric, float, logical, date and memo fields, the memo text in a .DBT
// file). Index tags are not written: a create that asks for an index is
// refused with a message.
class DbaseDriver : public TableDriver {
public:
    // Names of tables that declare no code page are read in undeclaredCodePage.
    explicit DbaseDriver(std::filesystem::path folder,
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
    // The tags of the table's .MDX or .CDX file, or a warning that it is missing.
    void ReadIndexTags(std::string_view table, const DbfHeader& header, NameCodePage codePage,
                       TableStructure& s) const;
    TableFiles files_;
    unsigned undeclaredCodePage_;
};

} // namespace velkar
