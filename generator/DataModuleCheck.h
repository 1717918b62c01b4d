#pragma once
#include <string>
#include <string_view>

#include "UnitSourceWriter.h"

namespace velkar {

// The components of needed that the unit's class declaration of the data
// module does not declare as fields. The class is the type of the module's
// variable ("Module1: TModule1;"), else T + moduleName; a unit without that
// class declares none. Names compare without regard to case, as the
// compiler does; comments and strings are passed over.
ComponentDeclarations ComponentsMissingFromModule(std::string_view unitText, std::string_view moduleName,
                                                  const ComponentDeclarations& needed);

} // namespace velkar
