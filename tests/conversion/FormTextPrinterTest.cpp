// The layout of the form text written back from a binary form: two blanks per
// level, one list item a line, 32 bytes of binary data a line, strings cut
// every 64 characters, quotes and control characters as #codes.
#include <gtest/gtest.h>

#include "FormConversion.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

struct LayoutCase {
    const char* name;
    std::vector<std::string> input;   // form text lines
    std::vector<std::string> printed; // what comes back, when it differs from input
};
VELKAR_PRINT_CASE_AS_NAME(LayoutCase)

const std::string k64(64, 'x');
const std::string kHex32 = "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F";

const LayoutCase kLayouts[] = {
    {"StringOfOneLine", {"object A: TA", "  S = '" + k64 + "'", "end"}, {}},
    {"LongStringStartsOnItsOwnLine",
     {"object A: TA", "  S = '" + k64 + "y'", "end"},
     {"object A: TA", "  S = ", "    '" + k64 + "' +", "    'y'", "end"}},
    {"QuotesAndControlCharactersAsCodes",
     {"object A: TA", "  S = 'It''s'#13#10'ok'", "end"},
     {"object A: TA", "  S = 'It'#39's'#13#10'ok'", "end"}},
    {"CodesCountTowardsTheLine",
     {"object A: TA", "  S = '" + std::string(62, 'x') + "'#9#9'abc'", "end"},
     {"object A: TA", "  S = ", "    '" + std::string(62, 'x') + "'#9#9 +", "    'abc'", "end"}},
    // A long list item starts on a line of its own; the item's line keeps its blanks.
    {"LongListItem",
     {"object A: TA", "  SQL.Strings = (",
      "    'SELECT C.NAME, C.CITY, O.ORDER_NO, O.AMOUNT FROM CUSTOMER C JOIN ORDERS O ON O.CUST_NO = "
      "C.CUST_NO'",
      "    'WHERE C.CITY = '#39'Moscow'#39)", "end"},
     {"object A: TA", "  SQL.Strings = (", "    ",
      "      'SELECT C.NAME, C.CITY, O.ORDER_NO, O.AMOUNT FROM CUSTOMER C JOIN' +",
      "      ' ORDERS O ON O.CUST_NO = C.CUST_NO'", "    'WHERE C.CITY = '#39'Moscow'#39)", "end"}},
    {"CyrillicStaysAsText", {"object A: TA", "  S = '\xCF\xF0\xE8\xE2\xE5\xF2'", "end"}, {}},
    {"WideCharactersAsCodes", {"object A: TA", "  S = #1055'abc'#200", "end"}, {}},
    {"JoinedPartsBecomeOneString",
     {"object A: TA", "  S = 'ab' +", "    'cd'", "end"},
     {"object A: TA", "  S = 'abcd'", "end"}},
    {"ListOneItemALine",
     {"object A: TA", "  L.Strings = ( 'a' 'b' 1 )", "end"},
     {"object A: TA", "  L.Strings = (", "    'a'", "    'b'", "    1)", "end"}},
    {"EmptyListSetBinaryCollection",
     {"object A: TA", "  L = ()", "  S = []", "  B = {}", "  C = <>", "end"},
     {}},
    {"BinaryThirtyTwoBytesALine",
     {"object A: TA", "  object B: TB", "    Glyph.Data = {", "      " + kHex32,
      "      " + kHex32.substr(0, 8) + "}", "  end", "end"},
     {}},
    {"CollectionLayout",
     {"object A: TA", "  C = <", "    item", "      X = 1", "      S = [a, b]", "    end", "    item [2]",
      "    end>", "end"},
     {}},
    {"SetSeparatedByCommaAndBlank",
     {"object A: TA", "  S = [ a ,b,c ]", "end"},
     {"object A: TA", "  S = [a, b, c]", "end"}},
    {"ObjectKindsAndPositions",
     {"inherited A: TA", "  inline F: TF [2]", "    inherited B: TB [0]", "    end", "  end", "  object TC",
      "  end", "end"},
     {}},
    {"IdentifiersBooleansNil",
     {"object A: TA", "  D = Module1.dsA", "  V = TRUE", "  E = false", "  P = NIL", "end"},
     {"object A: TA", "  D = Module1.dsA", "  V = True", "  E = False", "  P = nil", "end"}},
    {"Numbers",
     {"object A: TA", "  I = -129", "  B = $10", "  F = 1.5", "  G = 0.1", "  H = 1e20",
      "  T = 0.33333333333333333333", "  U = 0.0015", "end"},
     {"object A: TA", "  I = -129", "  B = 16", "  F = 1.500000000000000000", "  G = 0.100000000000000000",
      "  H = 1E+20", "  T = 0.33333333333333333334", "  U = 0.0015", "end"}},
};

class PrintedLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PrintedLayout, IsThePlatformsLayout) {
    const LayoutCase& c = GetParam();
    std::string binary = FormTextToBinaryForm(CrlfLines(c.input));
    EXPECT_EQ(BinaryFormToFormText(binary), CrlfLines(c.printed.empty() ? c.input : c.printed));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintedLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Later versions of the platform write UTF-8 strings; they read like wide ones.
TEST(PrintedLayout, Utf8StringsReadLikeWideStrings) {
    std::string stream = std::string("TPF0\x02TA\x01"
                                     "A\x01S\x14\x07\x00\x00\x00",
                                     16) +
                         "\xD0\x9F"
                         "abc\xC3\xA9" +
                         std::string("\x00\x00", 2);
    EXPECT_EQ(BinaryFormToFormText(stream), CrlfLines({"object A: TA", "  S = #1055'abc'#233", "end"}));
}

TEST(PrintedLayout, ReadsABareComponentStreamAsWellAsAResource) {
    std::string file = FormTextToBinaryForm(CrlfLines({"object A: TA", "end"}));
    std::string stream = file.substr(file.find("TPF0"));
    EXPECT_EQ(BinaryFormToFormText(stream), BinaryFormToFormText(file));
}

} // namespace
} // namespace velkar::test
