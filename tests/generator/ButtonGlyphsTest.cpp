#include <gtest/gtest.h>

#include <set>

#include "ButtonGlyphs.h"

namespace velkar {
namespace {

using Bytes = std::array<std::uint8_t, GlyphDataSize>;

std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

// Palette index of pixel (x, y), y counted from the top of the 36 x 18 image.
int Pixel(const Bytes& b, int x, int y) {
    std::size_t row = 4 + 118 + std::size_t(17 - y) * 20;
    std::uint8_t byte = b[row + std::size_t(x / 2)];
    return x % 2 == 0 ? byte >> 4 : byte & 0xF;
}

std::set<int> ColoursIn(const Bytes& b, int fromX, int toX) {
    std::set<int> colours;
    for (int y = 0; y < 18; ++y)
        for (int x = fromX; x < toX; ++x)
            colours.insert(Pixel(b, x, y));
    return colours;
}

class ButtonGlyphsTest : public ::testing::TestWithParam<ButtonGlyph> {};

} // namespace

// Test lists name the glyph, not its number.
void PrintTo(ButtonGlyph glyph, std::ostream* os) {
    *os << (glyph == ButtonGlyph::Save ? "Save" : "Cancel");
}

namespace {

TEST_P(ButtonGlyphsTest, IsA16ColourBitmapOfTwoGlyphs) {
    Bytes b = GlyphData(GetParam());
    EXPECT_EQ(U32(b, 0), 478u);
    EXPECT_EQ(b[4], 'B');
    EXPECT_EQ(b[5], 'M');
    EXPECT_EQ(U32(b, 6), 478u);
    EXPECT_EQ(U32(b, 10), 0u);
    EXPECT_EQ(U32(b, 14), 118u);
    const std::uint32_t info[] = {40, 36, 18};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(U32(b, 18 + 4 * std::size_t(i)), info[i]);
    EXPECT_EQ(U16(b, 30), 1);
    EXPECT_EQ(U16(b, 32), 4);
    const std::uint32_t rest[] = {0, 360, 0, 0, 16, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(U32(b, 34 + 4 * std::size_t(i)), rest[i]);
    // Olive, grey and white as (blue, green, red, 0).
    EXPECT_EQ(U32(b, 58 + 4 * 3), 0x00808000u);
    EXPECT_EQ(U32(b, 58 + 4 * 8), 0x00808080u);
    EXPECT_EQ(U32(b, 58 + 4 * 15), 0x00FFFFFFu);
    for (int y = 0; y < 18; ++y)
        EXPECT_EQ(U16(b, 4 + 118 + std::size_t(17 - y) * 20 + 18), 0) << "padding of row " << y;
    EXPECT_EQ(Pixel(b, 0, 17), 3) << "bottom-left pixel is the olive background";
}

TEST_P(ButtonGlyphsTest, DisabledHalfIsGreyAndWhiteOnlyAndFollowsTheGlyph) {
    Bytes b = GlyphData(GetParam());
    EXPECT_EQ(ColoursIn(b, 18, 36), (std::set<int>{3, 8, 15}));
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            EXPECT_EQ(Pixel(b, x, y) != 3, Pixel(b, x + 18, y) == 8) << x << "," << y;
}

TEST_P(ButtonGlyphsTest, HexLinesSpellTheBytes) {
    auto lines = GlyphHexLines(GetParam());
    ASSERT_EQ(lines.size(), 16u);
    std::string digits;
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(lines[i].size(), 64u);
        EXPECT_EQ(lines[i].find_first_not_of("0123456789ABCDEF"), std::string::npos);
        digits += lines[i];
    }
    EXPECT_EQ(lines[15], "0000}");
    digits += "0000";
    Bytes b = GlyphData(GetParam());
    for (std::size_t i = 0; i < b.size(); ++i)
        EXPECT_EQ(std::stoi(digits.substr(2 * i, 2), nullptr, 16), b[i]) << i;
    EXPECT_EQ(lines[0].substr(0, 12), "DE010000424D");
}

INSTANTIATE_TEST_SUITE_P(Both, ButtonGlyphsTest, ::testing::Values(ButtonGlyph::Save, ButtonGlyph::Cancel),
                         [](const auto& info) {
                             return info.param == ButtonGlyph::Save ? "Save" : "Cancel";
                         });

TEST(ButtonGlyphsColoursTest, CheckMarkIsGreenLimeNavyAndCrossRedMaroon) {
    EXPECT_EQ(ColoursIn(GlyphData(ButtonGlyph::Save), 0, 18), (std::set<int>{2, 3, 4, 10}));
    EXPECT_EQ(ColoursIn(GlyphData(ButtonGlyph::Cancel), 0, 18), (std::set<int>{1, 3, 9}));
}

TEST(ButtonGlyphsColoursTest, BothBlocksShareTheirFirstFourLines) {
    auto save = GlyphHexLines(ButtonGlyph::Save);
    auto cancel = GlyphHexLines(ButtonGlyph::Cancel);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(save[i], cancel[i]) << i;
    EXPECT_NE(save, cancel);
}

} // namespace
} // namespace velkar
