#pragma once
#include <string>
#include <string_view>

namespace velkar {

// Tables made under DOS keep their names in code page 866; the core's text is
// Windows-1251. The Cyrillic letters move to their Windows-1251 places;
// every other byte, ASCII included, stays as it is (field names hold letters,
// digits and a few signs, never the box-drawing characters of 866).
std::string Cp866ToWin1251(std::string_view text);

} // namespace velkar
