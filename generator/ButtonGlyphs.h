#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velkar {

enum class ButtonGlyph { Save, Cancel };

// A button glyph's Glyph.Data value: a 4-byte little-endian length (478)
// followed by a 16-colour bitmap file of 36 x 18 pixels, the normal glyph on
// the left and its disabled form (grey with a white shadow) on the right.
constexpr std::size_t GlyphDataSize = 482;
std::array<std::uint8_t, GlyphDataSize> GlyphData(ButtonGlyph glyph);

// The same bytes as form text: 15 lines of 64 upper-case hexadecimal digits
// and a last line of 4 digits and the closing "}" (no leading blanks).
std::vector<std::string> GlyphHexLines(ButtonGlyph glyph);

} // namespace velkar
