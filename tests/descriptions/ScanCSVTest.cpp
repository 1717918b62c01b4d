/*
 * Runs lines through ScanCSV and checks how each is cut into tokens. The table cases go through
 * TokensOf, which loads a line, calls NextToken until tkEnd and compares the kind, text and error
 * flag of the tokens. The tests after the table mostly drive a scanner by hand, since error text,
 * TokenValue and ScanPos are not part of a Token.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScanCSV.h"
#include "TestSupport.h"
#include "platform/Win1251.h"

using namespace velkar;

namespace {

// The error flag defaults to false, so a table row spells it out only where the scanner must flag
// the token.
struct Token {
    TokenKind kind;
    std::string text;
    bool error = false;
    bool operator==(const Token&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Token& t) {
    return os << "{" << t.kind << ", '" << t.text << "'" << (t.error ? ", error" : "") << "}";
}

// Every token of line up to and including the first tkEnd.
std::vector<Token> TokensOf(const std::string& line, ScanOptions options = WizardScanOptions()) {
    ScanCSV scan(options);
    scan.LoadLine(line);
    std::vector<Token> tokens;
    // The body runs before the test, so even an empty line gives one tkEnd token. The limit of 20
    // turns a scanner that never reaches tkEnd into a failed comparison instead of an endless
    // loop.
    do {
        scan.NextToken();
        tokens.push_back({scan.Kind, scan.TokenText, scan.ScanErrorFlag});
    } while (scan.Kind != tkEnd && tokens.size() < 20);
    return tokens;
}

// GoogleTest uses the name as part of the test's name, so it must be unique in the table and hold
// no blanks or punctuation.
struct ScanCase {
    const char* name;
    std::string line;
    std::vector<Token> tokens;
};
VELKAR_PRINT_CASE_AS_NAME(ScanCase)

class ScanWithWizardOptions : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanWithWizardOptions, GivesTheTokens) {
    EXPECT_EQ(TokensOf(GetParam().line), GetParam().tokens);
}

// Written as Windows-1251 bytes, one per letter; a UTF-8 literal would hold two per letter.
const std::string cyrillicWord = "\xCA\xEE\xE4"; // Код

// Besides a missing closing quote, the flag marks a token with neither a comma nor the line's end
// after it. In NAME_1 the word and the underscore are flagged and the final 1 is not.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScanWithWizardOptions,
    testing::Values(
        ScanCase{"FieldLine",
                 "\"ID\",ftInteger,0,false",
                 {{tkString, "ID"}, {tkWord, "ftInteger"}, {tkInteger, "0"}, {tkWord, "false"}, {tkEnd, ""}}},
        ScanCase{
            "IndexLine",
            "\"\",\"ID\", ixPrimary, ixUnique",
            {{tkString, ""}, {tkString, "ID"}, {tkWord, "ixPrimary"}, {tkWord, "ixUnique"}, {tkEnd, ""}}},
        ScanCase{"CommaInsideQuotes", "'A,B',x", {{tkString, "A,B"}, {tkWord, "x"}, {tkEnd, ""}}},
        ScanCase{"OtherQuoteIsOrdinary", "'say \"hi\"'", {{tkString, "say \"hi\""}, {tkEnd, ""}}},
        ScanCase{
            "DoubledQuoteEndsTheString", "'it''s'", {{tkString, "it", true}, {tkString, "s"}, {tkEnd, ""}}},
        ScanCase{"MissingClosingQuote", "\"AB", {{tkString, "AB", true}, {tkEnd, ""}}},
        ScanCase{"MinusBlankDigits", "- 12", {{tkInteger, "-12"}, {tkEnd, ""}}},
        ScanCase{"LoneMinus", "-x", {{tkInteger, "-", true}, {tkWord, "x"}, {tkEnd, ""}}},
        ScanCase{"Real", "1.5.2", {{tkReal, "1.5.2"}, {tkEnd, ""}}},
        ScanCase{"WordSplitAtSpecials",
                 "NAME_1",
                 {{tkWord, "NAME", true}, {tkSpecial, "_", true}, {tkInteger, "1"}, {tkEnd, ""}}},
        ScanCase{"Brackets",
                 "[ixPrimary]",
                 {{tkSpecial, "[", true}, {tkWord, "ixPrimary", true}, {tkSpecial, "]"}, {tkEnd, ""}}},
        ScanCase{"EmptyValueIsASpecialComma",
                 "a,,b",
                 {{tkWord, "a"}, {tkSpecial, ",", true}, {tkWord, "b"}, {tkEnd, ""}}},
        ScanCase{"CyrillicWord", cyrillicWord + ",x", {{tkWord, cyrillicWord}, {tkWord, "x"}, {tkEnd, ""}}},
        ScanCase{"YoIsSpecial", "\xA8\xB8", {{tkSpecial, "\xA8", true}, {tkSpecial, "\xB8"}, {tkEnd, ""}}},
        ScanCase{"EmptyLine", "", {{tkEnd, ""}}}, ScanCase{"BlanksOnly", " \t  ", {{tkEnd, ""}}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(ScanCSV, ErrorTextNamesTheMessageAndPosition) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine("\"AB");
    scan.NextToken();
    EXPECT_EQ(Win1251ToUtf8(scan.ScanErrorText), "Ошибка <Нет кавычки>в символе 3");

    // The same scanner takes a second line: the position starts again and counts only the minus.
    scan.LoadLine("-x");
    scan.NextToken();
    EXPECT_EQ(Win1251ToUtf8(scan.ScanErrorText), "Ошибка <Нет запятой>в символе 1");
}

// A lone minus sets the value to 0 rather than leaving the earlier -12.
TEST(ScanCSV, IntegerValues) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine("- 12,-,7,1.5");
    scan.NextToken();
    EXPECT_EQ(scan.TokenValue, -12);
    scan.NextToken();
    EXPECT_EQ(scan.TokenValue, 0);
    scan.NextToken();
    EXPECT_EQ(scan.TokenValue, 7);
    scan.NextToken(); // a real leaves the value as it was
    EXPECT_EQ(scan.Kind, tkReal);
    EXPECT_EQ(scan.TokenValue, 7);
}

// The value wraps instead of stopping at the largest integer: 4294967297 - 4294967296 = 1.
TEST(ScanCSV, IntegerBeyond32BitsKeepsItsLow32Bits) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine("4294967297"); // 2^32 + 1
    scan.NextToken();
    EXPECT_EQ(scan.TokenValue, 1);
}

// Of 300 characters 255 remain. The closing z tells this apart from plain truncation, which would
// end in a.
TEST(ScanCSV, LongTokenKeepsFirst254AndTheLastCharacter) {
    std::string body(299, 'a');
    body += 'z';
    auto tokens = TokensOf("\"" + body + "\"");
    ASSERT_EQ(tokens[0].kind, tkString);
    EXPECT_EQ(tokens[0].text, std::string(254, 'a') + "z");
}

// The 953 characters beyond the limit are dropped, not handed out as another token.
TEST(ScanCSV, BufferHoldsAtMost2047Characters) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine(std::string(3000, 'a'));
    scan.NextToken();
    EXPECT_EQ(scan.ScanPos, 2047);
    scan.NextToken();
    EXPECT_EQ(scan.Kind, tkEnd);
}

// Blanks stay in the word, even before the comma. An empty value ends the scan here, so b is never
// reached, unlike with the wizard's options.
TEST(ScanCSV, WithoutSplittingAWordRunsToTheComma) {
    EXPECT_EQ(TokensOf("ft Integer ,0", ScanOptions{}),
              (std::vector<Token>{{tkWord, "ft Integer "}, {tkInteger, "0"}, {tkEnd, ""}}));
    EXPECT_EQ(TokensOf("a,,b", ScanOptions{}), (std::vector<Token>{{tkWord, "a"}, {tkEnd, ""}}));
}

// The refused word still has kind tkWord; the refusal shows in the error text, at position 1 after
// the leading blank.
TEST(ScanCSV, IdentifiersCanBeRefused) {
    ScanOptions o = WizardScanOptions();
    o.AllowIdentifiers = false;
    ScanCSV scan(o);
    scan.LoadLine(" ab");
    scan.NextToken();
    EXPECT_EQ(scan.Kind, tkWord);
    EXPECT_EQ(Win1251ToUtf8(scan.ScanErrorText), "Ошибка <Identifires not Allowed!>в символе 1");
}

TEST(ScanCSV, AfterTheLastTokenEveryCallGivesEnd) {
    ScanCSV scan(WizardScanOptions());
    scan.LoadLine("a");
    scan.NextToken();
    for (int i = 0; i < 3; ++i) {
        scan.NextToken();
        EXPECT_EQ(scan.Kind, tkEnd);
    }
}

} // namespace
