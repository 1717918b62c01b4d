#pragma once
#include <filesystem>
#include <string>

#include "NameTables.h"
#include "ParadoxDriver.h"
#include "TestSupport.h"

namespace velkar::test {

// Writes folder/table, a Paradox table of one string field named with the
// stored bytes storedName, whose header declares codePage; 0 declares none,
// as Paradox 3.x tables do.
inline void WriteParadoxWithCodePage(const std::filesystem::path& folder, const std::string& table,
                                     const std::string& storedName, unsigned codePage) {
    const std::string placeholder(storedName.size(), 'Q');
    ParadoxDriver(folder).Create(table, {{FieldDescription{placeholder, ftString, 10, 0, false}}, {}});
    std::string bytes = ReadBytes(folder / table);
    bytes.replace(bytes.find(placeholder + '\0'), storedName.size(), storedName);
    bytes[0x6A] = char(codePage & 0xFF); // the header's code page
    bytes[0x6B] = char(codePage >> 8);
    WriteBytes(folder / table, bytes);
}

} // namespace velkar::test
