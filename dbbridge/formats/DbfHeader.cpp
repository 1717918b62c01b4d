#include "dbbridge/formats/DbfHeader.h"

#include <array>
#include <cstdio>

#include "EngineError.h"
#include "EngineMessages.h"
#include "dbbridge/formats/BinaryFields.h"

namespace velkar {

namespace {

constexpr char HeaderEnd = 0x0D;

// Where the field descriptors lie and how they are laid out.
struct DescriptorLayout {
    std::size_t first;
    std::size_t step;
    std::size_t nameWidth;
    std::size_t type;
    std::size_t length;
    std::size_t decimals;
    std::size_t flags; // 0: the family has no field flags
};

constexpr DescriptorLayout DbaseIILayout{8, 16, 11, 11, 12, 15, 0};
constexpr DescriptorLayout DbaseLayout{32, 32, 11, 11, 16, 17, 0};
constexpr DescriptorLayout VisualFoxProLayout{32, 32, 11, 11, 16, 17, 18};
constexpr DescriptorLayout Dbase7Layout{68, 48, 32, 32, 33, 34, 0};
constexpr std::size_t DbaseIIMaxFields = 32;
constexpr std::size_t DbaseHeaderLength = 32;

struct KnownVersion {
    unsigned version;
    DbfFamily family;
};

constexpr std::array<KnownVersion, 16> KnownVersions = {{
    {0x02, DbfFamily::DbaseII},
    {0x03, DbfFamily::Dbase},
    {0x04, DbfFamily::Dbase7},
    {0x05, DbfFamily::Dbase},
    {0x30, DbfFamily::VisualFoxPro},
    {0x31, DbfFamily::VisualFoxPro},
    {0x32, DbfFamily::VisualFoxPro},
    {0x43, DbfFamily::Dbase},
    {0x63, DbfFamily::Dbase},
    {0x7B, DbfFamily::Dbase},
    {0x83, DbfFamily::Dbase},
    {0x8B, DbfFamily::Dbase},
    {0x8C, DbfFamily::Dbase7},
    {0xCB, DbfFamily::Dbase},
    {0xF5, DbfFamily::FoxPro},
    {0xFB, DbfFamily::FoxPro},
}};

[[noreturn]] void Refuse(std::string_view table, const std::string& why) {
    throw EngineError(TableMessage(table, "not a dBASE table: " + why));
}

bool IsNameStart(unsigned c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

// Version 0x02 is dBASE II, and also FoxBASE with the later 32-byte layout.
// dBASE II's first descriptor starts with a name at offset 8 and has a type
// letter of its own three; the later layout has the header length there.
bool LooksLikeDbaseII(std::string_view bytes) {
    if (bytes.size() < DbaseIILayout.first + DbaseIILayout.step)
        return true;
    unsigned type = Byte(bytes, DbaseIILayout.first + DbaseIILayout.type);
    return IsNameStart(Byte(bytes, DbaseIILayout.first)) && (type == 'C' || type == 'N' || type == 'L');
}

// A number's decimals lie within its width, with room for the point: more
// is a damaged descriptor, which no table could be made back from.
void CheckDecimals(std::string_view table, const DbfColumn& c, std::size_t number) {
    if ((c.type == 'N' || c.type == 'F') && c.decimals > 0 && c.decimals >= c.length)
        Refuse(table, "field " + std::to_string(number) + " is a number of width " +
                          std::to_string(c.length) + " with " + std::to_string(c.decimals) + " decimals");
}

// Descriptors up to the end mark or to end (the header length; dBASE II has
// none, and its end mark must lie within the file).
std::vector<DbfColumn> ReadColumns(std::string_view table, std::string_view bytes, std::size_t end,
                                   const DescriptorLayout& layout, std::size_t maxCount) {
    std::vector<DbfColumn> columns;
    std::size_t at = layout.first;
    for (; at + layout.step <= end && bytes[at] != HeaderEnd; at += layout.step) {
        if (columns.size() == maxCount)
            Refuse(table, "the list of its fields has no end mark");
        DbfColumn c;
        c.name = std::string(ZeroEnded(bytes, at, layout.nameWidth));
        c.type = bytes[at + layout.type];
        c.length = int(Byte(bytes, at + layout.length));
        c.decimals = int(Byte(bytes, at + layout.decimals));
        c.flags = layout.flags ? Byte(bytes, at + layout.flags) : 0;
        if (c.name.empty())
            Refuse(table, "field " + std::to_string(columns.size() + 1) + " has no name");
        CheckDecimals(table, c, columns.size() + 1);
        columns.push_back(c);
    }
    if (&layout == &DbaseIILayout && (at >= end || bytes[at] != HeaderEnd))
        Refuse(table, "the file is shorter than its header");
    // A list cut by the header's length would silently lose the fields after
    // it. The one byte left for the end mark may hold another value: some
    // writers put a line feed there.
    if (end > at + 1 && bytes[at] != HeaderEnd)
        Refuse(table, "field " + std::to_string(columns.size() + 1) + " runs past the end of its header (" +
                          std::to_string(end) + " bytes)");
    if (columns.empty())
        Refuse(table, "the header holds no field");
    return columns;
}

// Every record is the deletion mark and the fields, nothing more: a header
// whose record length says otherwise does not describe its own records.
void CheckRecordLength(std::string_view table, const std::vector<DbfColumn>& columns,
                       std::size_t recordLength) {
    std::size_t fields = 0;
    for (const auto& c : columns)
        fields += std::size_t(DbfColumnWidth(c));
    if (recordLength != 1 + fields)
        Refuse(table, "its header gives a record length of " + std::to_string(recordLength) +
                          " bytes, but its fields take " + std::to_string(fields) +
                          " and the deletion mark 1");
}

const DescriptorLayout& LayoutOf(DbfFamily family) {
    switch (family) {
    case DbfFamily::DbaseII:
        return DbaseIILayout;
    case DbfFamily::Dbase7:
        return Dbase7Layout;
    case DbfFamily::VisualFoxPro:
        return VisualFoxProLayout;
    default:
        return DbaseLayout;
    }
}

} // namespace

DbfHeader ParseDbfHeader(std::string_view table, std::string_view bytes) {
    if (bytes.empty())
        Refuse(table, "the file is empty");
    DbfHeader h;
    h.version = Byte(bytes, 0);
    const KnownVersion* known = nullptr;
    for (const auto& k : KnownVersions)
        if (k.version == h.version)
            known = &k;
    if (!known) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", h.version);
        Refuse(table, "its first byte (" + std::string(text) +
                          ") is not the version mark of a dBASE or FoxPro table");
    }
    h.family = known->family;
    if (h.family == DbfFamily::DbaseII && !LooksLikeDbaseII(bytes))
        h.family = DbfFamily::FoxPro;
    if (h.family == DbfFamily::DbaseII) {
        // dBASE II: no header length, no flags, no code page; at most 32 fields.
        h.columns = ReadColumns(table, bytes, bytes.size(), DbaseIILayout, DbaseIIMaxFields);
        CheckRecordLength(table, h.columns, Little16(bytes, 6));
        return h;
    }
    if (bytes.size() < DbaseHeaderLength + 1)
        Refuse(table, "the file is shorter than its header");
    std::size_t headerLength = Little16(bytes, 8);
    if (headerLength > bytes.size())
        Refuse(table, "the header is cut short");
    h.hasIndexFile = (Byte(bytes, 28) & 0x01) != 0;
    h.languageDriver = Byte(bytes, 29);
    h.columns = ReadColumns(table, bytes, headerLength, LayoutOf(h.family), headerLength);
    CheckRecordLength(table, h.columns, Little16(bytes, 10));
    return h;
}

} // namespace velkar
