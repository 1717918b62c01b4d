/*
 * Checks the conversions between Windows-1251 and UTF-8, and upper-casing and caseless comparison
 * of Windows-1251 text.
 */
#include <gtest/gtest.h>

#include "platform/Win1251.h"

using namespace velkar;

TEST(Win1251, EveryByteSurvivesARoundTripThroughUtf8) {
    std::string all;
    // The counter is an int because a char could not reach 256. Byte 0 is included, so text must
    // not end there.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Utf8ToWin1251(Win1251ToUtf8(all)), all);
}

TEST(Win1251, ConvertsCyrillicAndSigns) {
    EXPECT_EQ(Win1251ToUtf8("\xCA\xEB\xE8\xE5\xED\xF2\xFB"), "Клиенты");
    EXPECT_EQ(Utf8ToWin1251("№ Ёё"), "\xB9 \xA8\xB8");
}

TEST(Win1251, TextWithoutAWindows1251FormIsAnErrorNotAQuestionMark) {
    try {
        Utf8ToWin1251("ab中");
        FAIL() << "no error";
    } catch (const EncodingError& e) {
        EXPECT_NE(std::string(e.what()).find("中"), std::string::npos);
    }
}

TEST(Win1251, UpperCaseCoversCyrillic) {
    EXPECT_EQ(UpperCase1251(Utf8ToWin1251("клиенты.db ё")), Utf8ToWin1251("КЛИЕНТЫ.DB Ё"));
    EXPECT_TRUE(SameText1251(Utf8ToWin1251("клиенты.db"), Utf8ToWin1251("КЛИЕНТЫ.DB")));
    // Only case is ignored: a trailing blank still makes texts differ.
    EXPECT_FALSE(SameText1251("ID", "ID "));
}
