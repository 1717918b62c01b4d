#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

// The families of .DBF files, told apart by the version byte (and layout):
// their headers and some field type letters differ.
enum class DbfFamily {
    DbaseII,      // 0x02: 16-byte field descriptors from offset 8
    Dbase,        // dBASE III and IV (0x03, 0x83, 0x8B, ...): 32-byte descriptors
    Dbase7,       // 0x04, 0x8C: 48-byte descriptors with 32-character names
    FoxPro,       // FoxBASE and FoxPro 2 (0xF5, 0xFB): .FPT memos, .CDX tags
    VisualFoxPro, // 0x30 to 0x32: field flags, system columns, more types
};

// One field descriptor as stored: the name's bytes in the table's code page.
struct DbfColumn {
    std::string name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
    unsigned flags = 0; // Visual FoxPro's field flags, 0 elsewhere
};

// The bytes a column takes in each record. Character fields longer than 255
// keep the high byte of their length in the decimals byte.
inline int DbfColumnWidth(const DbfColumn& column) {
    return column.type == 'C' ? column.length + 256 * column.decimals : column.length;
}

// Visual FoxPro field flags.
constexpr unsigned DbfSystemColumn = 0x01; // hidden, as _NullFlags: not a field of the table
constexpr unsigned DbfBinaryColumn = 0x04; // kept without code page translation
constexpr unsigned DbfAutoIncrement = 0x0C;

struct DbfHeader {
    unsigned version = 0;
    DbfFamily family = DbfFamily::Dbase;
    bool hasIndexFile = false;   // a production .MDX or structural .CDX goes with the table
    unsigned languageDriver = 0; // the code page mark; 0 when none is declared
    std::vector<DbfColumn> columns;
};

// The most bytes a .DBF header can take (its length is a 16-bit number).
constexpr std::size_t MaxDbfHeaderLength = 65535 + 1;

// Reads the header from the first bytes of a .DBF file. Throws EngineError
// naming the table and what is wrong with the header: among others a list of
// fields that runs past the header's length, or a record length other than
// the deletion mark's byte and the widths of the fields.
DbfHeader ParseDbfHeader(std::string_view table, std::string_view bytes);

} // namespace velkar
