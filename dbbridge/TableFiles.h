#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

// File names of tables in a folder. Table names are Windows-1251, file names
// on disk UTF-8; extensions and names match without regard to case, as they
// do where these tables come from.
class TableFiles {
public:
    explicit TableFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // The file of that name as it exists on disk, matched without regard to case.
    std::optional<std::filesystem::path> Find(std::string_view name) const;
    // Find for a table that must be there; throws EngineError "no such table in <folder>".
    std::filesystem::path Require(std::string_view table) const;
    // Where a new file of that name goes.
    std::filesystem::path NewPath(std::string_view name) const;
    // Names of the files whose extension is ext (".DB"), as spelled on disk.
    // Names with no Windows-1251 form cannot be table names and are left out.
    std::vector<std::string> NamesWithExtension(std::string_view ext) const;
    // Removes the file of that name if there is one; throws EngineError on failure.
    void Remove(std::string_view table, std::string_view name) const;
    // The names of the files named like table with another extension for
    // which belongs(extension) holds (extension upper case, with its dot), as
    // spelled on disk.
    std::vector<std::string> Companions(std::string_view table,
                                        bool (*belongs)(std::string_view extension)) const;

private:
    std::filesystem::path folder_;
};

// "CUSTOMER.DB" -> ".DB"; "" without an extension. Upper case.
std::string ExtensionOf(std::string_view name);
// "CUSTOMER.DB", ".PX" -> "CUSTOMER.PX"; a name without extension gets ext added.
std::string WithExtension(std::string_view name, std::string_view ext);

} // namespace velkar
