/*
 * Turns the parsed header of a secondary index file into an IndexDef by matching its leading
 * fields against the table's header. Both headers must already be parsed. The field numbers link
 * the two files, the raw header names confirm each link, and the spelling in the result comes from
 * the described fields.
 */
#include "dbbridge/formats/ParadoxSecondaryIndex.h"

#include <algorithm>

#include "EngineError.h"
#include "EngineMessages.h"

namespace velkar {

namespace {
// Stored numbers are 16 bits wide, so 0x8003 means table field 3, sorted descending.
constexpr int DescendingField = 0x8000;
}

IndexDef SecondaryIndexFromHeader(std::string_view table, std::string_view file, const ParadoxHeader& index,
                                  const ParadoxHeader& tableHeader, const FieldDescriptionList& fields) {
    const bool composite =
        index.fileType == pxCompositeIndex || index.fileType == pxCompositeIndexIncremental;
    // The smallest count wins, so no list is read past its end; without field numbers the limit is
    // 0 and the index is refused below.
    std::size_t limit =
        std::min({std::size_t(index.primaryKeyFields), index.fields.size(), index.fieldNumbers.size(),
                  composite ? index.fields.size() : std::size_t(1)});
    std::string joined;
    std::size_t taken = 0, descending = 0;
    for (; taken < limit; ++taken) {
        // The high bit of a field's number marks it as sorted in descending order.
        int number = index.fieldNumbers[taken] & ~DescendingField;
        // The range tests must come first, since number - 1 subscripts both field lists.
        if (number < 1 || std::size_t(number) > tableHeader.fields.size() || number > int(fields.size()) ||
            tableHeader.fields[std::size_t(number - 1)].name != index.fields[taken].name)
            break;
        joined += (taken ? ";" : "") + fields[std::size_t(number - 1)].FieldName;
        descending += (index.fieldNumbers[taken] & DescendingField) ? 1 : 0;
    }
    if (taken == 0)
        throw EngineError(TableMessage(table, "its secondary index " + Utf8(file) +
                                                  " cannot be read: it names no field of the table"));
    // One option bit covers the whole index, so descending must be 0 or equal to taken.
    if (descending != 0 && descending != taken)
        throw EngineError(TableMessage(table, "its secondary index " + Utf8(file) +
                                                  " sorts some fields in descending and others in ascending "
                                                  "order, which a description cannot say"));
    // With taken above 0, the first field number has passed the range test and can be used as a
    // subscript here.
    std::string name = composite
                           ? index.trailer
                           : fields[std::size_t((index.fieldNumbers[0] & ~DescendingField) - 1)].FieldName;
    if (name.empty())
        throw EngineError(TableMessage(table, "its secondary index " + Utf8(file) +
                                                  " cannot be read: its header keeps no index name"));
    return MakeIndexDef(name, joined, descending ? OptionBit(ixDescending) : 0);
}

} // namespace velkar
