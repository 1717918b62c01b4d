#pragma once
#include <string>
#include <vector>

#include "DescriptionRecords.h"

namespace velkar {

// One index of a table. Fields holds the field names joined by ";"; an index
// with ixExpression keeps its expression in Expression and no Fields.
struct IndexDef {
    std::string Name;
    std::string Fields;
    std::string Expression;
    IndexOptionSet Options = 0;

    bool Has(IndexOption o) const { return (Options & OptionBit(o)) != 0; }
    // The fields, or the expression of an expression index.
    const std::string& Source() const { return Has(ixExpression) ? Expression : Fields; }
    bool operator==(const IndexDef&) const = default;
};

using IndexDefList = std::vector<IndexDef>;

// An index from a name, a field list or expression, and options, as AddIndex takes them.
IndexDef MakeIndexDef(std::string name, std::string fieldsOrExpression, IndexOptionSet options);

} // namespace velkar
