#pragma once
#include <string_view>

#include "GenerationRequest.h"

namespace velkar {

// The names typed for a run (Form Name, Datasource Name, and Module Name
// with a data module) become identifiers of the unit and names of the form's
// components: each must be an identifier, and no two components of formText
// may share a name (compared without regard to case, as the compiler does).
// The Module Name must also differ from every component of the form and must
// not give the module the form's own unit (u + table); the components of
// moduleText (the data module's form text, empty without one) are checked
// as the form's are.
// Throws GeneratorError with the user's message; called before anything is
// written, so a wrong name leaves no unit that cannot compile.
void CheckTypedNames(const GenerationRequest& request, std::string_view formText,
                     std::string_view moduleText = {});

} // namespace velkar
