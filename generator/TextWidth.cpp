#include "TextWidth.h"

#include <array>

namespace velkar {

namespace {

// Advance widths in pixels of every Windows-1251 code, measured once from
// DejaVu Sans 2.37 (fonts-dejavu-core) at a pixel size of 13 with Qt 6.4's
// QFontMetrics::horizontalAdvance (hinted, whole pixels), each code decoded
// to its Unicode character first. Control codes below 0x20 and 0x98, which
// has no character, draw nothing and count 0; so does the soft hyphen 0xAD.
// Kerning is left out: the width of a text is the sum of its characters'.
constexpr std::array<unsigned char, 256> CharWidths = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0,  0,  4,  5,  6,  11, 8,  12, 10, 4,  5,  5,  7,  11, 4,  5,  4,  4,  8,  8,  8,  8,
    8,  8,  8,  8,  8,  8,  4,  4,  11, 11, 11, 7,  13, 9,  9,  9,  10, 8,  7,  10, 10, 4,  4,  9,  7,  11,
    10, 10, 8,  10, 9,  8,  8,  10, 9,  13, 9,  8,  9,  5,  4,  5,  11, 7,  7,  8,  8,  7,  8,  8,  5,  8,
    8,  4,  4,  8,  4,  13, 8,  8,  8,  8,  5,  7,  5,  8,  8,  11, 8,  8,  7,  8,  4,  8,  11, 8,  10, 8,
    4,  7,  7,  13, 7,  7,  8,  17, 14, 5,  14, 9,  10, 10, 8,  4,  4,  7,  7,  8,  7,  13, 0,  13, 12, 5,
    12, 8,  8,  8,  4,  8,  8,  4,  8,  8,  4,  7,  8,  13, 9,  8,  11, 0,  13, 4,  7,  11, 4,  4,  7,  8,
    8,  4,  8,  14, 7,  8,  4,  8,  7,  4,  9,  9,  9,  8,  10, 8,  14, 8,  10, 10, 9,  10, 11, 10, 10, 10,
    8,  9,  8,  8,  11, 9,  10, 9,  14, 14, 11, 11, 9,  9,  14, 9,  8,  8,  8,  7,  9,  8,  12, 7,  8,  8,
    8,  8,  10, 8,  8,  8,  8,  7,  8,  8,  11, 8,  9,  8,  12, 12, 9,  10, 8,  7,  11, 8};

} // namespace

int DefaultTextWidth(const std::string& text) {
    int width = 0;
    for (char c : text)
        width += CharWidths[static_cast<unsigned char>(c)];
    return width;
}

} // namespace velkar
