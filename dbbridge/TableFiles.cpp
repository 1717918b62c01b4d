/*
 * Turns Windows-1251 table names into paths inside one folder and finds the files there without
 * regard to case. Find and NewPath are the base: Require and Remove build on Find, and Find on
 * NewPath, which refuses names that lead out of the folder. NamesWithExtension and Companions scan
 * the folder and return names as spelled on disk.
 */
#include "TableFiles.h"

#include <system_error>

#include "EngineError.h"
#include "EngineMessages.h"
#include "TableName.h"
#include "platform/Win1251.h"

namespace velkar {

namespace fs = std::filesystem;

namespace {

// Gives nullopt instead of an exception, so one file with a foreign name does not end a folder
// scan.
std::optional<std::string> Win1251Name(const fs::path& file) {
    try {
        return Utf8ToWin1251(file.filename().string());
    } catch (const EncodingError&) {
        return std::nullopt;
    }
}

} // namespace

fs::path TableFiles::Require(std::string_view table) const {
    auto file = Find(table);
    if (!file)
        throw EngineError(TableMessage(table, "no such table in " + folder_.string()));
    return *file;
}

std::optional<fs::path> TableFiles::Find(std::string_view name) const {
    fs::path exact = NewPath(name);
    std::error_code ec;
    // The exact spelling wins over a file that differs only in case, and usually spares the scan.
    if (fs::is_regular_file(exact, ec))
        return exact;
    // With ec given, a folder that cannot be opened yields an empty range, so the answer is
    // nullopt. NamesWithExtension reports that case instead.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        auto found = Win1251Name(entry.path());
        if (found && SameText1251(*found, name))
            return entry.path();
    }
    return std::nullopt;
}

fs::path TableFiles::NewPath(std::string_view name) const {
    CheckTableName(name);
    return folder_ / fs::path(Win1251ToUtf8(name));
}

std::vector<std::string> TableFiles::NamesWithExtension(std::string_view ext) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    if (ec)
        throw EngineError("Unable to read the folder " + folder_.string() + ": " + ec.message());
    for (const auto& entry : it) {
        if (!entry.is_regular_file(ec))
            continue;
        auto name = Win1251Name(entry.path());
        if (name && ExtensionOf(*name) == UpperCase1251(ext))
            names.push_back(*name);
    }
    return names;
}

void TableFiles::Remove(std::string_view table, std::string_view name) const {
    auto file = Find(name);
    std::error_code ec;
    // remove returns false without an error when the file is already gone; only a set ec is a
    // failure.
    if (file && !fs::remove(*file, ec) && ec)
        throw EngineError(TableMessage(table, "unable to remove " + file->string() + ": " + ec.message()));
}

std::vector<std::string> TableFiles::Companions(std::string_view table,
                                                bool (*belongs)(std::string_view)) const {
    // For customer.db the base is CUSTOMER, which Customer.PX matches too. The table's own file is
    // included when belongs accepts its extension.
    std::string base = UpperCase1251(WithExtension(table, ""));
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        auto name = Win1251Name(entry.path());
        if (name && entry.is_regular_file(ec) && UpperCase1251(WithExtension(*name, "")) == base &&
            belongs(ExtensionOf(*name)))
            names.push_back(*name);
    }
    return names;
}

std::string ExtensionOf(std::string_view name) {
    std::size_t dot = name.rfind('.');
    // A leading dot starts a name, not an extension, so ".DB" has none. Otherwise the last dot
    // counts: A.B.DB gives .DB.
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return UpperCase1251(name.substr(dot));
}

std::string WithExtension(std::string_view name, std::string_view ext) {
    std::size_t dot = name.rfind('.');
    // An empty ext strips the extension: A.B.DB becomes A.B.
    std::string base(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
    return base + std::string(ext);
}

} // namespace velkar
