// Malformed form texts: each names the line, the column and what was
// expected, and a conversion that fails leaves the previous binary form as it was.
#include <gtest/gtest.h>

#include "ConvertFormText.h"
#include "FormConversion.h"
#include "FormTextError.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

struct MalformedCase {
    const char* name;
    std::string text; // CRLF added after every line
    int line;
    int column;
    const char* detail;
};
VELKAR_PRINT_CASE_AS_NAME(MalformedCase)

std::string Form(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"object Form1: TForm1"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("end");
    return CrlfLines(lines);
}

const MalformedCase kMalformed[] = {
    {"UnterminatedString", Form({"  Caption = 'It''s"}), 2, 13,
     "unterminated string: closing quote expected before the end of the line"},
    {"QuoteMissingAtLineEnd", Form({"  Caption = 'abc", "  Left = 1"}), 2, 13,
     "unterminated string: closing quote expected before the end of the line"},
    {"MissingEndOfRoot", CrlfLines({"object Form1: TForm1", "  Left = 1"}), 3, 1,
     "property name, 'object' or 'end' expected but end of file found"},
    {"MissingEndOfChild", CrlfLines({"object Form1: TForm1", "  object Panel1: TPanel", "  end"}), 4, 1,
     "'object', 'inherited', 'inline' or 'end' expected but end of file found"},
    {"MissingEndOfItem", Form({"  Columns = <", "    item", "      Width = 1", "    >"}), 5, 5,
     "property name or 'end' expected but '>' found"},
    {"BadExponent", Form({"  Ratio = 1e"}), 2, 11, "invalid number '1e'"},
    {"LettersAfterNumber", Form({"  Left = 12abc"}), 2, 10, "invalid number '12abc'"},
    {"TwoPoints", Form({"  Ratio = 1.5.5"}), 2, 11, "invalid number '1.5.5'"},
    {"IntegerOverflow", Form({"  Big = 9223372036854775808"}), 2, 9,
     "integer out of range '9223372036854775808'"},
    {"HexOverflow", Form({"  Big = $10000000000000000"}), 2, 9, "integer out of range '$10000000000000000'"},
    {"BareMinus", Form({"  Left = -"}), 2, 10, "invalid number '-'"},
    {"FloatOutOfRange", Form({"  Ratio = 1e99999"}), 2, 11, "number out of range '1e99999'"},
    {"FloatBelowEveryExtended", Form({"  Ratio = 1e-5000"}), 2, 11, "number out of range '1e-5000'"},
    {"SingleOutOfRange", Form({"  Ratio = 1e39s"}), 2, 11, "number out of range for a Single: 1e39s"},
    {"DateOutOfRange", Form({"  Ratio = 1e309d"}), 2, 11, "number out of range for a date: 1e309d"},
    {"ListNotClosed", Form({"  Items.Strings = (", "    'a'", "    'b'"}), 6, 1,
     "')' expected but end of file found"},
    {"ListClosedByBracket", Form({"  Items.Strings = ( 'a' ]"}), 2, 25,
     "property value expected but ']' found"},
    {"SetNotClosed", Form({"  Font.Style = [fsBold", "  Left = 1"}), 3, 3,
     "',' or ']' in the set expected but 'Left' found"},
    {"SetOfNumbers", Form({"  Font.Style = [1]"}), 2, 17, "set element expected but number 1 found"},
    {"CollectionNotClosed", Form({"  Columns = <", "    item", "    end"}), 5, 1,
     "'item' or '>' expected but 'end' found"},
    {"ClosingWithoutOpening", Form({"  Left = )"}), 2, 10, "property value expected but ')' found"},
    {"OddHexDigits", Form({"  Glyph.Data = {", "    0A0B0", "    0C}"}), 3, 10,
     "hexadecimal digit pair expected: odd number of digits in binary data"},
    {"HexNotClosed", CrlfLines({"object Form1: TForm1", "  Glyph.Data = {", "    0A0B"}), 4, 1,
     "'}' expected but end of file found"},
    {"NotHex", Form({"  Glyph.Data = {0G}"}), 2, 18,
     "hexadecimal digit or '}' expected but character 'G' found"},
    {"HashWithoutCode", Form({"  Caption = 'a'#"}), 2, 16, "character code expected after '#'"},
    {"CodeTooLarge", Form({"  Caption = #70000"}), 2, 13, "character code out of range (0 to 65535): #70000"},
    {"PlusWithoutString", Form({"  Caption = 'a' +", "  Left = 1"}), 3, 3,
     "string after '+' expected but 'Left' found"},
    {"MissingEquals", Form({"  Left 10"}), 2, 8, "'=' after the property name expected but number 10 found"},
    // An identifier is a value, so the next line's name is taken as one.
    {"MissingValue", Form({"  Left =", "  Top = 1"}), 3, 7,
     "property name, 'object' or 'end' expected but '=' found"},
    {"MissingClassName", CrlfLines({"object Form1:", "end"}), 2, 1, "class name expected but 'end' found"},
    {"NoObject", CrlfLines({"Left = 1"}), 1, 1,
     "'object', 'inherited' or 'inline' expected but 'Left' found"},
    {"EmptyText", "", 1, 1, "'object', 'inherited' or 'inline' expected but end of file found"},
    {"TextAfterRoot", Form({}) + "object Form2: TForm2\r\nend\r\n", 3, 1,
     "end of file after the last 'end' expected but 'object' found"},
    {"PositionNotClosed", CrlfLines({"object Form1: TForm1", "  object Panel1: TPanel [2", "  end", "end"}),
     3, 3, "']' after the position number expected but 'end' found"},
    {"PropertyAfterChild",
     CrlfLines({"object Form1: TForm1", "  object P: TPanel", "  end", "  Left = 1", "end"}), 4, 3,
     "'object', 'inherited', 'inline' or 'end' expected but 'Left' found"},
    {"CyrillicName", CrlfLines({"object \xD4\xEE\xF0\xEC\xE0: TForm1", "end"}), 1, 8,
     "invalid character '\xD0\xA4'"}, // Ф, quoted in UTF-8
    {"NulByte", Form({std::string("  Left = \0", 10)}), 2, 10, "invalid character #0"},
    {"Utf8Text", "\xEF\xBB\xBF" + Form({}), 1, 1, "the form text is UTF-8; Windows-1251 text is expected"},
    // Its length byte would read back as the prefix of an inherited object.
    {"ClassNameTooLong", CrlfLines({"object A: T" + std::string(239, 'x'), "end"}), 1, 11,
     "class name longer than 239 characters"},
    {"NameTooLong", Form({"  " + std::string(256, 'A') + " = 1"}), 2, 3,
     "property name longer than 255 characters"},
};

class MalformedFormText : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFormText, NamesLineColumnAndWhatWasExpected) {
    const MalformedCase& c = GetParam();
    try {
        FormTextToBinaryForm(c.text);
        FAIL() << "no error";
    } catch (const FormTextError& e) {
        EXPECT_EQ(e.detail(), c.detail);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
    }
}

// The run that fails must not cost the user the binary form of the last good run.
TEST_P(MalformedFormText, LeavesTheExistingBinaryFormUntouched) {
    const MalformedCase& c = GetParam();
    TempDir dir;
    const std::string previous = FormTextToBinaryForm(Form({"  Left = 1"}));
    WriteBytes(dir / "uForm.DFM", previous);
    WriteBytes(dir / "uForm.TXT", c.text);
    EXPECT_THROW(ConvertFormText(dir / "uForm.TXT"), FormTextError);
    EXPECT_EQ(ReadBytes(dir / "uForm.DFM"), previous);
    EXPECT_EQ(ReadBytes(dir / "uForm.TXT"), c.text);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
        << "a stray file was left";
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedFormText, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormTextErrorMessage, NamesTheFileLineColumnAndExpectation) {
    TempDir dir;
    WriteBytes(dir / "uORDERS.TXT", Form({"  Left 10"}));
    try {
        ConvertFormText(dir / "uORDERS.TXT");
        FAIL() << "no error";
    } catch (const FormTextError& e) {
        EXPECT_EQ(std::string(e.what()), "Error in form text " + (dir / "uORDERS.TXT").string() +
                                             ", line 2, column 8: '=' after the property name expected but "
                                             "number 10 found");
    }
}

TEST(FormTextErrorMessage, NestingTooDeepIsAnErrorNotACrash) {
    std::string deep = "object A: TA\r\n  L = " + std::string(100000, '(') + "\r\nend\r\n";
    try {
        FormTextToBinaryForm(deep);
        FAIL() << "no error";
    } catch (const FormTextError& e) {
        EXPECT_EQ(e.detail(), "nesting deeper than 100 levels");
    }
}

} // namespace
} // namespace velkar::test
