#include "dbbridge/formats/ParadoxHeader.h"

#include <cstdio>

#include "EngineError.h"
#include "EngineMessages.h"
#include "dbbridge/formats/BinaryFields.h"

namespace velkar {

namespace {

// Offsets of the fixed part of the header.
constexpr std::size_t FixedPartLength = 0x58;
constexpr std::size_t DataPartLength = 0x20; // follows the fixed part from version 4.0 on
constexpr std::size_t RecordSizeAt = 0x00;
constexpr std::size_t HeaderSizeAt = 0x02;
constexpr std::size_t FileTypeAt = 0x04;
constexpr std::size_t BlockSizeAt = 0x05;
constexpr std::size_t FieldCountAt = 0x21;
constexpr std::size_t KeyFieldCountAt = 0x23;
constexpr std::size_t Encryption1At = 0x25;
constexpr std::size_t VersionAt = 0x39;
constexpr std::size_t Encryption2At = 0x5C;
constexpr std::size_t CodePageAt = 0x6A;
constexpr std::size_t PointerLength = 4;
constexpr std::size_t ShortTableNameLength = 79;
constexpr std::size_t LongTableNameLength = 261; // from Paradox 7 on

constexpr unsigned FirstDataPartVersion = 5;  // Paradox 4.0
constexpr unsigned FirstLongNameVersion = 12; // Paradox 7
constexpr unsigned MaxVersion = 15;
constexpr unsigned MaxFileType = pxCompositeIndexIncremental;
constexpr int MaxFields = 255;
constexpr unsigned MaxBlockKilobytes = 32;
constexpr unsigned BcdFieldType = 0x17;
constexpr unsigned BcdLength = 17;

// Who is reading: the table, and what a refusal says is wrong with it.
struct Reading {
    std::string_view table;
    std::string prefix;
    std::string suffix = {}; // says that the table is encrypted, once that is known
};

[[noreturn]] void Refuse(const Reading& r, const std::string& why) {
    throw EngineError(TableMessage(r.table, r.prefix + why + r.suffix));
}

bool HasDataPart(unsigned version, unsigned fileType) {
    return version >= FirstDataPartVersion && fileType != pxPrimaryIndex && fileType != pxSecondaryTree &&
           fileType != pxCompositeTree;
}

// Tables and secondary index files keep field names, after a pointer per
// name and the table's name; the index trees (.PX, .Ynn) keep none.
bool HasFieldNames(unsigned fileType) {
    return fileType != pxPrimaryIndex && fileType != pxSecondaryTree && fileType != pxCompositeTree;
}

// A zero-ended text at at, within the header; moves at past its zero.
std::string TakeText(const Reading& r, std::string_view header, std::size_t& at, const char* what) {
    std::size_t end = header.find('\0', at);
    if (end == std::string_view::npos)
        Refuse(r, std::string(what) + " runs past the end of the header");
    std::string text(header.substr(at, end - at));
    at = end + 1;
    return text;
}

void ReadFields(const Reading& r, std::string_view header, ParadoxHeader& h) {
    std::size_t at = HasDataPart(h.version, h.fileType) ? FixedPartLength + DataPartLength : FixedPartLength;
    std::size_t count = h.fields.size();
    if (at + 2 * count > header.size())
        Refuse(r, "its field list runs past the end of the header");
    unsigned recordLength = 0;
    for (auto& f : h.fields) {
        f.type = Byte(header, at);
        f.size = Byte(header, at + 1);
        recordLength += ParadoxFieldLength(f);
        at += 2;
    }
    if (recordLength != h.recordSize)
        Refuse(r, "its fields take " + std::to_string(recordLength) +
                      " bytes, but the header gives a record length of " + std::to_string(h.recordSize));
    if (!HasFieldNames(h.fileType))
        return;
    at += PointerLength + PointerLength * count;
    at += h.version >= FirstLongNameVersion ? LongTableNameLength : ShortTableNameLength;
    if (at > header.size())
        Refuse(r, "its table name runs past the end of the header");
    for (std::size_t i = 0; i < count; ++i) {
        h.fields[i].name = TakeText(r, header, at, "a field name");
        if (h.fields[i].name.empty())
            Refuse(r, "field " + std::to_string(i + 1) + " has no name");
    }
    // The field numbers of an index file; tables keep theirs too, in order.
    if (at + 2 * count <= header.size()) {
        for (std::size_t i = 0; i < count; ++i, at += 2)
            h.fieldNumbers.push_back(int(Little16(header, at)));
        // The sort order's name, then (composite indexes) the index name.
        if (at < header.size() && header.find('\0', at) != std::string_view::npos) {
            std::string sortOrder = TakeText(r, header, at, "the sort order");
            h.trailer = sortOrder;
            if ((h.fileType == pxCompositeIndex || h.fileType == pxCompositeIndexIncremental) &&
                at < header.size() && header.find('\0', at) != std::string_view::npos)
                h.trailer = TakeText(r, header, at, "the index name");
        }
    }
}

bool IsOfKind(unsigned fileType, ParadoxFileKind kind) {
    if (kind == ParadoxFileKind::Table)
        return fileType == pxIndexedTable || fileType == pxTable;
    return fileType == pxSecondaryIndex || fileType == pxSecondaryIndexIncremental ||
           fileType == pxCompositeIndex || fileType == pxCompositeIndexIncremental;
}

} // namespace

unsigned ParadoxFieldLength(const ParadoxFieldInfo& field) {
    return field.type == BcdFieldType ? BcdLength : field.size;
}

ParadoxHeader ParseParadoxHeader(std::string_view table, std::string_view bytes, std::size_t fileSize,
                                 ParadoxFileKind kind, std::string_view file) {
    Reading r{table, kind == ParadoxFileKind::Table
                         ? std::string("not a Paradox table that can be read: ")
                         : "its secondary index " + Utf8(file) + " cannot be read: "};
    if (bytes.size() < FixedPartLength || fileSize < FixedPartLength)
        Refuse(r, "the file is shorter than its header");
    ParadoxHeader h;
    h.recordSize = Little16(bytes, RecordSizeAt);
    h.headerSize = Little16(bytes, HeaderSizeAt);
    h.fileType = Byte(bytes, FileTypeAt);
    h.blockKilobytes = Byte(bytes, BlockSizeAt);
    h.version = Byte(bytes, VersionAt);
    // Paradox 3 keeps the password's mark in the fixed part; from 4.0 on the
    // fixed part holds a constant there and the mark moved to the data part.
    // Read as soon as version and file type tell where it lies, so that every
    // refusal after it says the table is encrypted.
    if (IsOfKind(h.fileType, kind) && h.version <= MaxVersion) {
        std::size_t mark = HasDataPart(h.version, h.fileType) ? Encryption2At : Encryption1At;
        h.encrypted = mark + 4 <= bytes.size() && Little32(bytes, mark) != 0;
        if (h.encrypted)
            r.suffix = std::string(EncryptedTableNote);
    }
    if (h.headerSize < FixedPartLength || h.headerSize > fileSize || h.headerSize > bytes.size())
        Refuse(r, "the file is shorter than its header");
    std::string_view header = bytes.substr(0, h.headerSize);
    if (h.fileType > MaxFileType)
        Refuse(r, "the header gives an unknown file type " + std::to_string(h.fileType));
    if (!IsOfKind(h.fileType, kind))
        Refuse(r, kind == ParadoxFileKind::Table ? "it is an index file" : "it is not a secondary index");
    if (h.version > MaxVersion)
        Refuse(r, "the header gives an unknown file version " + std::to_string(h.version));
    if (h.recordSize == 0)
        Refuse(r, "the header gives a record length of 0");
    if (h.blockKilobytes < 1 || h.blockKilobytes > MaxBlockKilobytes)
        Refuse(r, "the header gives a block size of " + std::to_string(h.blockKilobytes) + " KB");
    int fields = int(static_cast<std::int16_t>(Little16(header, FieldCountAt)));
    if (fields < 1 || fields > MaxFields)
        Refuse(r, "the header gives " + std::to_string(fields) + " fields (a table has 1 to 255)");
    h.primaryKeyFields = int(static_cast<std::int16_t>(Little16(header, KeyFieldCountAt)));
    if (h.primaryKeyFields < 0 || h.primaryKeyFields > fields)
        Refuse(r, "the header gives " + std::to_string(h.primaryKeyFields) + " key fields of its " +
                      std::to_string(fields));
    bool dataPart = HasDataPart(h.version, h.fileType);
    if (dataPart && header.size() < FixedPartLength + DataPartLength)
        Refuse(r, "the file is shorter than its header");
    h.codePage = dataPart ? Little16(header, CodePageAt) : 0;
    h.fields.resize(std::size_t(fields));
    ReadFields(r, header, h);
    return h;
}

} // namespace velkar
