#include "IndexDef.h"

namespace velkar {

IndexDef MakeIndexDef(std::string name, std::string fieldsOrExpression, IndexOptionSet options) {
    IndexDef def;
    def.Name = std::move(name);
    def.Options = options;
    if (def.Has(ixExpression))
        def.Expression = std::move(fieldsOrExpression);
    else
        def.Fields = std::move(fieldsOrExpression);
    return def;
}

} // namespace velkar
