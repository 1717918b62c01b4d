#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velkar {

// The header of a Paradox file: a table (.DB), its primary index (.PX) or a
// secondary index (.Xnn, .XGn). Read by our own reader, checked against the
// file, so describing never depends on the data blocks behind it.
struct ParadoxFieldInfo {
    unsigned type = 0; // the stored type code (0x01 alpha ... 0x18 bytes)
    unsigned size = 0; // the stored size byte (decimals for BCD fields)
    std::string name;  // in the header's code page
};

// The stored file types.
enum ParadoxFileType : unsigned {
    pxIndexedTable = 0,
    pxPrimaryIndex = 1,
    pxTable = 2,
    pxSecondaryIndex = 3, // .Xnn
    pxSecondaryTree = 4,  // .Ynn
    pxSecondaryIndexIncremental = 5,
    pxCompositeIndex = 6, // .XGn
    pxCompositeTree = 7,  // .YGn
    pxCompositeIndexIncremental = 8,
};

struct ParadoxHeader {
    unsigned fileType = 0;
    unsigned version = 0; // the file version mark: 3 for Paradox 3.0 ... 12 for 7
    unsigned recordSize = 0;
    unsigned headerSize = 0;
    unsigned blockKilobytes = 0;
    int primaryKeyFields = 0;
    bool encrypted = false;
    unsigned codePage = 0; // the declared DOS or Windows code page; 0 when none (3.x)
    std::vector<ParadoxFieldInfo> fields;
    // Secondary index files: the table's field number (from 1) of each of
    // their fields; empty when the header has none.
    std::vector<int> fieldNumbers;
    // Composite secondary indexes (.XGn): the index's name; its sort order
    // name in others.
    std::string trailer;
};

// What every refusal of an encrypted table ends with, so that the user knows
// a damaged-looking table may only be one Velkar cannot see into.
constexpr std::string_view EncryptedTableNote =
    " (the table is encrypted: only what its header keeps can be read without its password)";

// The most bytes a Paradox header can take (its size is a 16-bit number).
constexpr std::size_t MaxParadoxHeaderSize = 65535;

enum class ParadoxFileKind { Table, SecondaryIndex };

// Reads the header from the first bytes of a Paradox file of that kind
// (fileSize is the file's whole length). Throws EngineError "Table T: not a
// Paradox table that can be read: <what>", or for an index file "Table T:
// its secondary index F cannot be read: <what>", naming what does not fit.
ParadoxHeader ParseParadoxHeader(std::string_view table, std::string_view bytes, std::size_t fileSize,
                                 ParadoxFileKind kind = ParadoxFileKind::Table, std::string_view file = {});

// The record length a field takes in the record.
unsigned ParadoxFieldLength(const ParadoxFieldInfo& field);

} // namespace velkar
