#pragma once
#include <string>
#include <vector>

#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "LineWriter.h"

namespace velkar {

// Writes the unit (.PAS) of the generated form: the form class with every
// component of the form text, the creation and AfterOpen handlers, and the
// three record-editing handlers when the form edits one record.
void WriteUnitSource(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                     bool usesRxLookup);

// One component field of a generated class.
struct ComponentDeclaration {
    std::string name;
    std::string className;
};
using ComponentDeclarations = std::vector<ComponentDeclaration>;

// The data access components a form without a data module declares (the
// database and transaction of the FIB+ and IBX kinds, the main, lookup and
// detail datasets with their data sources), in declaration order.
ComponentDeclarations DataAccessComponents(const GenerationRequest& request, const GenerationNames& names);

} // namespace velkar
