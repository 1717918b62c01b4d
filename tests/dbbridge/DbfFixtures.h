#pragma once
#include <string>
#include <vector>

namespace velkar::test {

// One column of a hand-made .DBF header.
struct DbfCol {
    std::string name;
    char type;
    int length;
    int decimals = 0;
    unsigned flags = 0; // Visual FoxPro field flags
};

// The header bytes of a .DBF file of that version byte, laid out as that
// version lays them out: dBASE II (0x02), dBASE 7 (0x04, 0x8C), Visual
// FoxPro (0x30 to 0x32, with the 263-byte backlink), dBASE III/IV and
// FoxPro otherwise. tableFlags is byte 28 (0x01: an index file goes with it).
inline std::string DbfBytes(unsigned version, const std::vector<DbfCol>& cols, unsigned tableFlags = 0,
                            unsigned language = 0) {
    auto put16 = [](std::string& b, std::size_t at, std::size_t v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
    };
    std::size_t record = 1;
    for (const auto& c : cols)
        record += std::size_t(c.length + (c.type == 'C' ? 256 * c.decimals : 0));
    if (version == 0x02) {
        std::string b(8 + 16 * 32 + 1, '\0');
        b[0] = char(version);
        put16(b, 6, record);
        for (std::size_t i = 0; i < cols.size(); ++i) {
            std::size_t at = 8 + 16 * i;
            b.replace(at, cols[i].name.size(), cols[i].name);
            b[at + 11] = cols[i].type;
            b[at + 12] = char(cols[i].length);
            b[at + 15] = char(cols[i].decimals);
        }
        b[8 + 16 * cols.size()] = 0x0D;
        return b;
    }
    const bool level7 = (version & 0x07) == 0x04;
    const bool visual = version >= 0x30 && version <= 0x32;
    const std::size_t first = level7 ? 68 : 32, step = level7 ? 48 : 32;
    std::size_t headerLength = first + step * cols.size() + 1 + (visual ? 263 : 0);
    std::string b(headerLength, '\0');
    b[0] = char(version);
    put16(b, 8, headerLength);
    put16(b, 10, record);
    b[28] = char(tableFlags);
    b[29] = char(language);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        std::size_t at = first + step * i;
        b.replace(at, cols[i].name.size(), cols[i].name);
        std::size_t type = level7 ? 32 : 11;
        b[at + type] = cols[i].type;
        b[at + type + (level7 ? 1 : 5)] = char(cols[i].length);
        b[at + type + (level7 ? 2 : 6)] = char(cols[i].decimals);
        if (visual)
            b[at + 18] = char(cols[i].flags);
    }
    b[first + step * cols.size()] = 0x0D;
    return b;
}

} // namespace velkar::test
