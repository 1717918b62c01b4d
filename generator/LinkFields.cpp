/*
 * Works out, writes, reads and checks the field pairs that tie a detail table to its master, and
 * picks row keys and lookup fields from table descriptions kept as INI sections. ReadTableKeys
 * turns a section into fields and index field lists, and FieldNamed finds a name among those
 * fields without regard to case; proposals, checks against descriptions and key choices rest on
 * these two. IsPlainName is the common test for names that may enter a link. Names stay
 * Windows-1251 bytes and are converted to UTF-8 where this code builds a message.
 */
#include "LinkFields.h"

#include <optional>
#include <vector>

#include "DescriptionAdditions.h"
#include "DescriptionLineParsers.h"
#include "DescriptionList.h"
#include "GeneratorError.h"
#include "GeneratorMessages.h"
#include "IniFile.h"
#include "NameTables.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// Index names stand here as the index lines spell them, which may differ in case from the field
// lines, so users pass them through FieldNamed.
struct TableKeys {
    std::vector<FieldDescription> fields;
    std::vector<std::string> primaryIndex; // field names in index order
    std::vector<std::string> firstUnique;  // of the first unique index, when it is not the primary one
};

// Empty parts are dropped but blanks are kept: "A;;B;" gives A and B, and an empty text gives an
// empty list.
std::vector<std::string> SplitFields(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        // After the last part end is text.size(), so start moves past it and ends the loop: for
        // "A;B" start goes 0, 2, 4 against a size of 3.
        start = end + 1;
    }
    return parts;
}

// Fields, primary index and first unique index of a described table (the
// first index marked ixPrimary, the first marked ixUnique; an expression
// index has no field list to link by).
TableKeys ReadTableKeys(const IniFile& ini, std::string_view table) {
    TableKeys keys;
    // The run ends at the first key that reads empty, so entries after a gap in the numbering are
    // not seen.
    for (int n = 0;; ++n) {
        std::string line = ini.ReadString(table, RunKey("Field", n));
        if (line.empty())
            break;
        keys.fields.push_back(ParseFieldLine(line));
    }
    for (int n = 0;; ++n) {
        std::string line = ini.ReadString(table, RunKey("Index", n));
        if (line.empty())
            break;
        IndexDataType index = ParseIndexLine(line);
        // Skipped before the two tests below, so an expression index marked primary or unique
        // leaves the place open for a later index.
        if (index.IndexOptions & OptionBit(ixExpression))
            continue;
        if (index.IndexOptions & OptionBit(ixPrimary)) {
            keys.primaryIndex = SplitFields(index.IndexFields);
            // Reading stops at the primary index: a unique index listed before it stays in
            // firstUnique, one listed after it is not recorded.
            break;
        }
        if ((index.IndexOptions & OptionBit(ixUnique)) && keys.firstUnique.empty())
            keys.firstUnique = SplitFields(index.IndexFields);
    }
    return keys;
}

// Returns the name as the field line spells it, not as the caller does, so links built from the
// result carry the description's spelling.
std::optional<std::string> FieldNamed(const TableKeys& keys, std::string_view name) {
    for (const FieldDescription& f : keys.fields)
        if (SameText1251(f.FieldName, name))
            return f.FieldName;
    return std::nullopt;
}

// The parameter must be unsigned: as a signed char, a byte from 0xC0 up would be negative and fail
// the last test. In Windows-1251 that range holds the Cyrillic letters А to я.
bool IsNameChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0xC0;
}

// An empty name is refused too, which catches a link part such as "=ID". "ND_2" passes, "2ND" and
// "CUST NO" do not.
bool IsPlainName(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name)
        if (!IsNameChar(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Drops spaces only; a tab stays in the name and makes IsPlainName refuse it.
std::string Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

LinkFields ProposeLinkFields(const std::filesystem::path& descriptionFile, std::string_view masterTable,
                             std::string_view detailTable) {
    return ProposeLinkFields(IniFile(descriptionFile), masterTable, detailTable);
}

namespace {

// The link a foreign key of the detail gives: its fields paired with the
// master fields it refers to, when all are fields of the two descriptions
// and plain names; else empty.
LinkFields LinkOfForeignKey(const ForeignKey& key, const TableKeys& master, const TableKeys& detail) {
    std::vector<std::string> detailFields = SplitFields(key.fields);
    std::vector<std::string> masterFields = SplitFields(key.masterFields);
    // The fields pair by position, so both lists must have the same length, counted after
    // SplitFields has dropped empty parts.
    if (detailFields.empty() || detailFields.size() != masterFields.size())
        return {};
    LinkFields links;
    for (std::size_t i = 0; i < detailFields.size(); ++i) {
        std::optional<std::string> masterField = FieldNamed(master, masterFields[i]);
        std::optional<std::string> detailField = FieldNamed(detail, detailFields[i]);
        // One unusable pair rejects the whole key: a link on only some of its fields could show
        // rows that belong to another master.
        if (!masterField || !detailField || !IsPlainName(*masterField) || !IsPlainName(*detailField))
            return {};
        links.push_back({*detailField, *masterField});
    }
    return links;
}

} // namespace

// A foreign key to the master that gives no usable link does not end the search: the next one is
// tried, and the primary index comes after all of them. A table without field lines matches no
// name, so the result is then empty.
LinkFields ProposeLinkFields(const IniFile& ini, std::string_view masterTable, std::string_view detailTable) {
    TableKeys master = ReadTableKeys(ini, masterTable);
    TableKeys detail = ReadTableKeys(ini, detailTable);
    // The detail's own foreign key to the master says how the two link, whatever the fields are named.
    for (const ForeignKey& key : ReadForeignKeys(ini, detailTable))
        if (SameText1251(key.masterTable, masterTable))
            if (LinkFields links = LinkOfForeignKey(key, master, detail); !links.empty())
                return links;
    LinkFields links;
    // Here too a partial link is refused: for a primary index "ORDNO;YEAR" the detail must have
    // both fields. Without a primary index the loop does not run and the link stays empty.
    for (const std::string& key : master.primaryIndex) {
        std::optional<std::string> masterField = FieldNamed(master, key);
        std::optional<std::string> detailField = FieldNamed(detail, key);
        // A name that cannot be a parameter (CUST NO) is no proposal either.
        if (!masterField || !detailField || !IsPlainName(*masterField) || !IsPlainName(*detailField))
            return {};
        links.push_back({*detailField, *masterField});
    }
    return links;
}

// The detail field comes first, as ParseLinkFields expects: the pairs CUST, ID and YR, YEAR give
// "CUST=ID;YR=YEAR".
std::string FormatLinkFields(const LinkFields& links) {
    std::string text;
    for (const LinkField& link : links)
        text += (text.empty() ? "" : ";") + link.detail + "=" + link.master;
    return text;
}

LinkFields ParseLinkFields(std::string_view text) {
    LinkFields links;
    for (const std::string& part : SplitFields(text)) {
        // A part of blanks alone is passed over, so "A=B; ;" is one link and not an error.
        if (Trimmed(part).empty())
            continue;
        // The split is at the first "=", so "A=B=C" gives the master name "B=C", which
        // CheckLinkFields then refuses.
        std::size_t equals = part.find('=');
        if (equals == std::string::npos)
            throw GeneratorError("Link fields: '" + Win1251ToUtf8(part) + "' is not DETAIL=MASTER");
        links.push_back({Trimmed(std::string_view(part).substr(0, equals)),
                         Trimmed(std::string_view(part).substr(equals + 1))});
    }
    // Names are checked after all parts are read, so a later part without "=" is reported before a
    // bad name in an earlier one.
    CheckLinkFields(links);
    return links;
}

void CheckLinkFields(const LinkFields& links) {
    for (const LinkField& link : links)
        for (const std::string* name : {&link.detail, &link.master})
            if (!IsPlainName(*name))
                throw GeneratorError("Link fields: '" + Win1251ToUtf8(*name) +
                                     "' is not a plain field name (letters, digits and _)");
}

void CheckMasterDetailLink(const GenerationRequest& request) {
    if (request.FormKind != fkMasterDetail)
        return;
    // Needs its own test, because CheckLinkFields finds nothing to refuse in an empty list.
    if (request.LinkFields.empty())
        throw GeneratorError(MasterDetailWithoutLinkMessage(request.MainTableName, request.DetailTableName));
    CheckLinkFields(request.LinkFields);
}

std::string CheckLinkFieldsDescribed(const IniFile& ini, const LinkFields& links,
                                     std::string_view masterTable, std::string_view detailTable) {
    if (links.empty())
        return {};
    std::string undescribed;
    struct Side {
        std::string_view table;
        // A pointer to member lets one loop check both sides, the detail names against the detail
        // table first, then the master names against the master table.
        std::string LinkField::*field;
    };
    for (const Side side : {Side{detailTable, &LinkField::detail}, Side{masterTable, &LinkField::master}}) {
        if (!ini.SectionExists(side.table)) {
            if (undescribed != Win1251ToUtf8(side.table)) // a table linked to itself is named once
                undescribed += (undescribed.empty() ? "" : " and ") + Win1251ToUtf8(side.table);
            // Only this side goes unchecked; a wrong field on the other, described side still
            // throws.
            continue;
        }
        const TableKeys keys = ReadTableKeys(ini, side.table);
        for (const LinkField& link : links)
            if (!FieldNamed(keys, link.*side.field))
                throw GeneratorError("Link fields: '" + Win1251ToUtf8(link.*side.field) +
                                     "' is not a field of " + Win1251ToUtf8(side.table));
    }
    if (undescribed.empty())
        return {};
    // With both tables undescribed the text starts "Link fields: ITEMS and ORDERS are", the detail
    // table named first.
    return "Link fields: " + undescribed + (undescribed.find(" and ") == std::string::npos ? " is" : " are") +
           " not described, so the link cannot be checked";
}

std::vector<std::string> RowKeyFieldsOf(const IniFile& ini, std::string_view table) {
    TableKeys keys = ReadTableKeys(ini, table);
    std::vector<std::string> fields;
    // An index field missing from the field lines is kept as the index spells it, so the key does
    // not lose a part.
    for (const std::string& key : keys.primaryIndex.empty() ? keys.firstUnique : keys.primaryIndex)
        fields.push_back(FieldNamed(keys, key).value_or(key));
    return fields;
}

LookupFields LookupFieldsOf(const std::filesystem::path& descriptionFile, std::string_view table) {
    return LookupFieldsOf(IniFile(descriptionFile), table);
}

// Nothing is rewritten here: a key that matches in another case passes and the request keeps its
// own spelling.
void CheckLookupKeyDescribed(const IniFile& ini, const GenerationRequest& request) {
    const std::string& table = request.LookupTableName;
    if (table.empty() || request.LookupKeyField.empty() || !ini.SectionExists(table))
        return;
    if (!FieldNamed(ReadTableKeys(ini, table), request.LookupKeyField))
        throw GeneratorError("Lookup key: '" + Win1251ToUtf8(request.LookupKeyField) +
                             "' is not a field of " + Win1251ToUtf8(table));
}

// A given key is taken without a check, which is CheckLookupKeyDescribed's part. Otherwise only
// the first field of a primary index counts, so "CODE;LANG" gives CODE; a unique index is not
// used, and without a primary one the key is empty.
LookupFields LookupFieldsOf(const IniFile& ini, std::string_view table, std::string_view givenKey) {
    TableKeys keys = ReadTableKeys(ini, table);
    LookupFields result;
    if (!givenKey.empty())
        result.key = givenKey;
    else if (!keys.primaryIndex.empty())
        result.key = FieldNamed(keys, keys.primaryIndex.front()).value_or(keys.primaryIndex.front());
    for (const FieldDescription& f : keys.fields)
        if (f.FieldType == ftString) {
            result.display = f.FieldName;
            break;
        }
    // With no string field the list shows the key itself; if the key is empty as well, both stay
    // empty.
    if (result.display.empty())
        result.display = result.key;
    return result;
}

} // namespace velkar
