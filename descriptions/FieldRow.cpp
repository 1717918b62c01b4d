#include "FieldRow.h"

namespace velkar {

// "№" is byte 0xB9 in Windows-1251.
const std::array<std::string, FieldColumnCount> FieldColumnTitles = {"\xB9",  "Name", "Label", "Edit",
                                                                     "Check", "Type", "Size",  "Look"};

} // namespace velkar
