#include <gtest/gtest.h>

#include "TextWidth.h"

namespace velkar {
namespace {

TEST(DefaultTextWidthTest, EveryDrawnCodeHasAWidthAndNothingElseHas) {
    for (int code = 0; code < 256; ++code) {
        bool drawn = code >= 0x20 && code != 0x98 && code != 0xAD;
        int width = DefaultTextWidth(std::string(1, char(code)));
        if (drawn)
            EXPECT_GT(width, 0) << code;
        else
            EXPECT_EQ(width, 0) << code;
    }
}

TEST(DefaultTextWidthTest, TextWidthIsTheSumOfItsCharacters) {
    EXPECT_EQ(DefaultTextWidth(""), 0);
    EXPECT_EQ(DefaultTextWidth("WW"), 2 * DefaultTextWidth("W"));
    EXPECT_EQ(DefaultTextWidth("Customer name"), 104); // DejaVu Sans, 13 pixels
    EXPECT_GT(DefaultTextWidth("W"), DefaultTextWidth("i"));
    EXPECT_EQ(DefaultTextWidth("\xC6"), DefaultTextWidth("\xE6") + 2); // Ж 14, ж 12
}

} // namespace
} // namespace velkar
