#pragma once
#include <string_view>

namespace velkar {

// The unit that declares a component class a generated form may name: every
// class the generator writes and every control class the field grid offers.
// Case does not matter (TDBMEMO is TDBMemo). Empty for a class typed by the
// user that the table does not know: the uses clause then gains nothing.
std::string_view UnitOfClass(std::string_view className);

} // namespace velkar
