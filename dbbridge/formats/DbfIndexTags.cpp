#include "dbbridge/formats/DbfIndexTags.h"

#include <set>

#include "EngineError.h"
#include "EngineMessages.h"
#include "NameTables.h"
#include "StructureChecks.h"
#include "dbbridge/formats/BinaryFields.h"

namespace velkar {

namespace {

constexpr std::size_t PageLength = 512;

[[noreturn]] void Refuse(std::string_view table, std::string_view file, const std::string& why) {
    throw EngineError(TableMessage(table, "its index file " + Utf8(file) + " cannot be read: " + why));
}

// --- FoxPro compound index (.CDX) ---------------------------------------
// A .CDX is a compact index whose keys are the tag names and whose record
// numbers are the offsets of the tags' own headers.
constexpr std::size_t CdxHeaderLength = 1024;
constexpr unsigned CdxUnique = 0x01;
// A candidate key: no two rows may share a key (not merely the first of each
// key kept, as 0x01 gives), the way a table's key tag is built.
constexpr unsigned CdxCandidate = 0x04;
constexpr unsigned CdxHasFilter = 0x08;
constexpr unsigned CdxCompound = 0x40;
constexpr unsigned CdxLeaf = 0x02;
constexpr std::size_t CdxLeafEntriesAt = 24;
constexpr std::size_t CdxInteriorEntriesAt = 12;
constexpr int CdxMaxDepth = 16;

struct CdxTagDirectory {
    std::string_view table, file;
    const ByteSource& bytes;
    std::size_t keyLength = 0;
    std::set<std::size_t> visited;
    std::vector<std::pair<std::string, std::size_t>> tags; // name, header offset
};

std::string TrimmedKey(std::string key) {
    while (!key.empty() && (key.back() == ' ' || key.back() == '\0'))
        key.pop_back();
    return key;
}

// The page at node, once only: a tag list that comes back to a page is damaged.
std::string NodePage(CdxTagDirectory& d, std::size_t node) {
    if (node % PageLength != 0 || node < PageLength || node + PageLength > d.bytes.Size())
        Refuse(d.table, d.file, "a page of its tag list lies outside the file");
    if (!d.visited.insert(node).second)
        Refuse(d.table, d.file, "its tag list comes back to a page it has read");
    std::string page = d.bytes.Read(node, PageLength);
    if (page.size() != PageLength)
        Refuse(d.table, d.file, "a page of its tag list lies outside the file");
    return page;
}

// Compact leaf: fixed-width entries of record number, duplicate and trailing
// counts after a 24-byte head, the key bytes packed from the page's end.
void ReadCdxLeaf(CdxTagDirectory& d, std::string_view page, unsigned count) {
    const std::uint32_t recordMask = Little32(page, 14);
    const unsigned dupMask = Byte(page, 18), trailMask = Byte(page, 19);
    const unsigned recordBits = Byte(page, 20), dupBits = Byte(page, 21);
    const std::size_t entryLength = Byte(page, 23);
    if (entryLength < 1 || entryLength > 8 || recordBits + dupBits > 56 ||
        CdxLeafEntriesAt + count * entryLength > PageLength)
        Refuse(d.table, d.file, "a page of its tag list is damaged");
    std::size_t keysEnd = PageLength;
    const std::size_t entriesEnd = CdxLeafEntriesAt + count * entryLength;
    std::string previous;
    for (unsigned i = 0; i < count; ++i) {
        std::uint64_t entry = 0;
        for (std::size_t b = 0; b < entryLength; ++b)
            entry |= std::uint64_t(Byte(page, CdxLeafEntriesAt + i * entryLength + b)) << (8 * b);
        std::size_t record = std::size_t(entry & recordMask);
        std::size_t dup = std::size_t((entry >> recordBits) & dupMask);
        std::size_t trail = std::size_t((entry >> (recordBits + dupBits)) & trailMask);
        if (dup + trail > d.keyLength || dup > previous.size())
            Refuse(d.table, d.file, "a page of its tag list is damaged");
        std::size_t fresh = d.keyLength - dup - trail;
        if (keysEnd < entriesEnd + fresh)
            Refuse(d.table, d.file, "a page of its tag list is damaged");
        keysEnd -= fresh;
        std::string key = previous.substr(0, dup) + std::string(page.substr(keysEnd, fresh));
        previous = key + std::string(trail, ' ');
        d.tags.emplace_back(TrimmedKey(key), record);
    }
}

void ReadCdxNode(CdxTagDirectory& d, std::size_t node, int depth) {
    if (depth > CdxMaxDepth)
        Refuse(d.table, d.file, "its tag list is deeper than an index file can be");
    std::string page = NodePage(d, node);
    unsigned attributes = Little16(page, 0), count = Little16(page, 2);
    if (attributes & CdxLeaf) {
        ReadCdxLeaf(d, page, count);
        return;
    }
    // Interior page: key, record number and child page, both numbers high byte first.
    std::size_t entryLength = d.keyLength + 8;
    if (CdxInteriorEntriesAt + count * entryLength > PageLength)
        Refuse(d.table, d.file, "a page of its tag list is damaged");
    for (unsigned i = 0; i < count; ++i) {
        std::size_t at = CdxInteriorEntriesAt + i * entryLength;
        ReadCdxNode(d, Big32(page, at + d.keyLength + 4), depth + 1);
    }
}

DbfIndexTag ReadCdxTag(std::string_view table, std::string_view file, const ByteSource& bytes,
                       const std::string& name, std::size_t at) {
    std::string header = at % PageLength == 0 ? bytes.Read(at, CdxHeaderLength) : std::string();
    if (header.size() != CdxHeaderLength)
        Refuse(table, file, "the header of its tag " + Utf8(name) + " lies outside the file");
    DbfIndexTag tag;
    tag.name = name;
    unsigned options = Byte(header, 14);
    tag.unique = options & (CdxUnique | CdxCandidate);
    tag.descending = Little16(header, 502) == 1;
    std::size_t keyLength = Little16(header, 510), filterLength = Little16(header, 506);
    if (keyLength < 1 || keyLength + filterLength > PageLength)
        Refuse(table, file, "the expression of its tag " + Utf8(name) + " runs past its header");
    tag.expression = std::string(ZeroEnded(header, PageLength, keyLength));
    if (options & CdxHasFilter) {
        tag.filter = std::string(ZeroEnded(header, PageLength + keyLength, filterLength));
        if (tag.filter.empty())
            tag.unreadFilter = DbfIndexTag::UnreadFilter::Present;
    }
    if (tag.expression.empty())
        Refuse(table, file, "its tag " + Utf8(name) + " has no key expression");
    return tag;
}

// --- dBASE IV multiple index (.MDX) -------------------------------------
constexpr std::size_t MdxTagTableAt = 544;
constexpr std::size_t MdxTagEntryLength = 32;
constexpr std::size_t MdxMaxTags = 47;
constexpr unsigned MdxDescending = 0x08;
constexpr unsigned MdxUnique = 0x40;
constexpr std::size_t MdxExpressionAt = 24;
constexpr std::size_t MdxExpressionLength = 220;
constexpr std::size_t MdxTagHeaderLength = 1024;
// Set in every tag header written, filtered or not: no sign of a filter.
constexpr std::size_t MdxKnownFlagAt = 246;

// The published layout of a tag header ends with the key expression. A FOR
// filter is kept in the rest, where nobody says; anything there but the one
// flag every tag sets may be one.
bool MayKeepFilter(std::string_view tagHeader) {
    for (std::size_t at = MdxExpressionAt + MdxExpressionLength; at < tagHeader.size(); ++at)
        if (at != MdxKnownFlagAt && tagHeader[at] != '\0')
            return true;
    return false;
}

} // namespace

std::vector<DbfIndexTag> ParseCdxTags(std::string_view table, std::string_view file,
                                      const ByteSource& bytes) {
    std::string header = bytes.Read(0, PageLength);
    if (header.size() < PageLength)
        Refuse(table, file, "the file is shorter than its header");
    if (!(Byte(header, 14) & CdxCompound))
        Refuse(table, file, "it is not a compound index");
    CdxTagDirectory d{table, file, bytes, 0, {}, {}};
    d.keyLength = Little16(header, 12);
    if (d.keyLength < 1 || d.keyLength > PageLength)
        Refuse(table, file, "its header gives a key length of " + std::to_string(d.keyLength));
    ReadCdxNode(d, Little32(header, 0), 0);
    std::vector<DbfIndexTag> tags;
    for (const auto& [name, at] : d.tags)
        tags.push_back(ReadCdxTag(table, file, bytes, name, at));
    return tags;
}

std::vector<DbfIndexTag> ParseMdxTags(std::string_view table, std::string_view file,
                                      const ByteSource& bytes) {
    std::string header = bytes.Read(0, MdxTagTableAt + MdxMaxTags * MdxTagEntryLength);
    if (header.size() < MdxTagTableAt)
        Refuse(table, file, "the file is shorter than its header");
    std::size_t count = Little16(header, 28);
    if (count > MdxMaxTags || Byte(header, 26) != MdxTagEntryLength)
        Refuse(table, file, "its header is not that of a multiple index file");
    if (MdxTagTableAt + count * MdxTagEntryLength > header.size())
        Refuse(table, file, "its tag table runs past the end of the file");
    std::vector<DbfIndexTag> tags;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t entry = MdxTagTableAt + i * MdxTagEntryLength;
        DbfIndexTag tag;
        tag.name = std::string(ZeroEnded(header, entry + 4, 11));
        if (tag.name.empty())
            Refuse(table, file, "its tag " + std::to_string(i + 1) + " has no name");
        std::size_t page = Little32(header, entry);
        std::string tagHeader = page >= 1 ? bytes.Read(page * PageLength, MdxTagHeaderLength) : std::string();
        if (tagHeader.size() < MdxExpressionAt + MdxExpressionLength)
            Refuse(table, file, "the header of its tag " + Utf8(tag.name) + " lies outside the file");
        unsigned format = Byte(tagHeader, 8);
        tag.descending = format & MdxDescending;
        tag.unique = (format & MdxUnique) || Byte(tagHeader, 23) != 0;
        tag.expression = std::string(ZeroEnded(tagHeader, MdxExpressionAt, MdxExpressionLength));
        if (tag.expression.empty())
            Refuse(table, file, "its tag " + Utf8(tag.name) + " has no key expression");
        if (MayKeepFilter(tagHeader))
            tag.unreadFilter = DbfIndexTag::UnreadFilter::Possible;
        tags.push_back(tag);
    }
    return tags;
}

namespace {

// Fields whose values are text: '+' joins them. Of numbers it is a sum, of a
// date and a number another date, so such a key is no list of fields.
bool IsCharacterField(const FieldDescription& field) {
    return field.FieldType == ftString || field.FieldType == ftBytes || field.FieldType == ftVarBytes;
}

} // namespace

IndexDef IndexFromTag(const DbfIndexTag& tag, const FieldDescriptionList& fields) {
    IndexOptionSet options = 0;
    if (tag.unique)
        options |= OptionBit(ixUnique);
    if (tag.descending)
        options |= OptionBit(ixDescending);
    const IndexDef expression = MakeIndexDef(tag.name, tag.expression, options | OptionBit(ixExpression));
    std::vector<const FieldDescription*> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t plus = tag.expression.find('+', start);
        std::string part = tag.expression.substr(start, plus == std::string::npos ? plus : plus - start);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        int found = FindField(fields, part);
        if (part.empty() || found < 0)
            return expression;
        parts.push_back(&fields[std::size_t(found)]);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    std::string joined;
    for (const FieldDescription* field : parts) {
        if (parts.size() > 1 && !IsCharacterField(*field))
            return expression;
        joined += (joined.empty() ? "" : ";") + field->FieldName;
    }
    return MakeIndexDef(tag.name, joined, options);
}

} // namespace velkar
