#pragma once
#include <functional>
#include <string>

namespace velkar {

// Width in pixels of a Windows-1251 text drawn in the field grid's font.
using TextWidthFunction = std::function<int(const std::string&)>;

// The built-in measure: the sum of fixed advance widths, one per code of
// Windows-1251, so every machine lays out the same form whatever fonts it
// has. The widths are those of DejaVu Sans at 13 pixels.
int DefaultTextWidth(const std::string& text);

} // namespace velkar
