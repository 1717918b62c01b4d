// Damaged or hostile binary form files: a clear error, never a crash, a hang
// or an allocation larger than the file.
#include <gtest/gtest.h>

#include <random>

#include "FormConversion.h"
#include "FormConversionError.h"
#include "FormFiles.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

std::string ValidForm() {
    return ReadBytes(VELKAR_DATA_DIR "/reference/all_constructs.TXT");
}

std::string Le32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// "object A: TA" with one property S whose value is the given bytes.
std::string StreamWithValue(const std::string& value) {
    return std::string("TPF0\x02TA\x01"
                       "A\x01S",
                       11) +
           value + std::string("\x00\x00", 2);
}

std::string ErrorOf(const std::string& file) {
    try {
        BinaryFormToFormText(file);
    } catch (const FormBinaryError& e) {
        return e.what();
    }
    return "no error";
}

TEST(DamagedBinaryForm, EveryTruncationIsAnError) {
    std::string file = FormTextToBinaryForm(ValidForm());
    std::string stream = file.substr(file.find("TPF0"));
    for (std::size_t n = 0; n < stream.size(); ++n)
        EXPECT_THROW(BinaryFormToFormText(stream.substr(0, n)), FormBinaryError) << "stream cut at " << n;
    for (std::size_t n = 0; n < file.size(); ++n)
        EXPECT_THROW(BinaryFormToFormText(file.substr(0, n)), FormBinaryError) << "file cut at " << n;
}

struct HostileCase {
    const char* name;
    std::string file;
    std::string message;
};
VELKAR_PRINT_CASE_AS_NAME(HostileCase)

const HostileCase kHostile[] = {
    {"NotAForm", "hello world",
     "Not a binary form file: it starts neither with a form resource header nor with the signature TPF0"},
    {"ResourceSizePastTheEnd", std::string("\xFF\x0A\x00TA\x00\x30\x10", 8) + Le32(1000) + "TPF0",
     "Damaged binary form file: the resource claims 1000 bytes of data but 4 follow (offset 12)"},
    {"ResourceWithoutSignature", std::string("\xFF\x0A\x00TA\x00\x30\x10", 8) + Le32(4) + "ABCD",
     "Damaged binary form file: the form data does not start with the signature TPF0 (offset 12)"},
    {"HugeLongString", StreamWithValue("\x0C" + Le32(0xFFFFFFFF)),
     "Damaged binary form data: a length of 4294967295 bytes runs past the end of the data (2 bytes remain) "
     "(offset 16 of the component stream)"},
    {"HugeWideString", StreamWithValue("\x12" + Le32(0x80000000)),
     "Damaged binary form data: a length of 4294967296 bytes runs past the end of the data (2 bytes remain) "
     "(offset 16 of the component stream)"},
    {"HugeBinary", StreamWithValue("\x0A" + Le32(0xFFFFFFF0)),
     "Damaged binary form data: a length of 4294967280 bytes runs past the end of the data (2 bytes remain) "
     "(offset 16 of the component stream)"},
    {"UnknownValueType", StreamWithValue("\x63"),
     "Damaged binary form data: unknown value type 99 (offset 11 of the component stream)"},
    {"EndMarkerAsValue", StreamWithValue(std::string(1, '\0')),
     "Damaged binary form data: unknown value type 0 (offset 11 of the component stream)"},
    {"ItemWithoutList", StreamWithValue("\x0E\x07"),
     "Damaged binary form data: a collection item does not start with a list (offset 12 of the component "
     "stream)"},
    {"NestedListsTooDeep", StreamWithValue(std::string(5000, '\x01')),
     "Damaged binary form data: nesting deeper than 100 levels (offset 111 of the component stream)"},
    {"BadUtf8", StreamWithValue("\x14" + Le32(2) + "\xC3("),
     "Damaged binary form data: invalid UTF-8 text (offset 16 of the component stream)"},
    {"PositionNotAnInteger",
     std::string("TPF0\xF2\x06", 6) +
         "\x02TA\x01"
         "A" +
         std::string("\x00\x00", 2),
     "Damaged binary form data: integer expected, found value type 6 (offset 5 of the component stream)"},
};

// "object <name>: <class>" with one property <property> = <value>.
std::string StreamWithNames(const std::string& className, const std::string& name,
                            const std::string& property,
                            const std::string& value = std::string("\x02\x01", 2)) {
    auto shortString = [](const std::string& text) { return char(text.size()) + text; };
    return "TPF0" + shortString(className) + shortString(name) + shortString(property) + value +
           std::string("\x00\x00", 2);
}

// Names that form text cannot hold as they are: printing them would give
// text that does not convert back, or converts back to something else.
const HostileCase kBadNames[] = {
    {"ClassNameWithABlank", StreamWithNames("T A", "A", "S"),
     "Damaged binary form data: the class name 'T A' is not an identifier (offset 4 of the component "
     "stream)"},
    {"EmptyClassName", StreamWithNames("", "A", "S"),
     "Damaged binary form data: the class name '' is not an identifier (offset 4 of the component stream)"},
    {"ClassNameTooLong",
     std::string("TPF0\xF0", 5) + char(240) + std::string(240, 'T') +
         std::string("\x01"
                     "A\x00\x00",
                     4),
     "Damaged binary form data: the class name is longer than 239 characters (offset 5 of the component "
     "stream)"},
    {"CyrillicComponentName", StreamWithNames("TA", "\xC8\xEC\xFF", "S"),
     "Damaged binary form data: the component name '#200#236#255' is not an identifier (offset 7 of the "
     "component stream)"},
    {"ComponentNamedEnd", StreamWithNames("TA", "End", "S"),
     "Damaged binary form data: the component name 'End' is a reserved word of the form text (offset 7 of "
     "the component stream)"},
    {"PropertyNameStartingWithADigit", StreamWithNames("TA", "A", "1S"),
     "Damaged binary form data: the property name '1S' is not an identifier (offset 9 of the component "
     "stream)"},
    {"PropertyNameWithAControlByte", StreamWithNames("TA", "A", "S\nX"),
     "Damaged binary form data: the property name 'S#10X' is not an identifier (offset 9 of the component "
     "stream)"},
    {"PropertyNameWithTwoDots", StreamWithNames("TA", "A", "Font..Style"),
     "Damaged binary form data: the property name 'Font..Style' is not an identifier (offset 9 of the "
     "component stream)"},
    {"PropertyNamedObject", StreamWithNames("TA", "A", "Object"),
     "Damaged binary form data: the property name 'Object' is a reserved word of the form text (offset 9 of "
     "the component stream)"},
    {"SetElementWithAQuote",
     StreamWithNames("TA", "A", "S",
                     std::string("\x0B\x04"
                                 "fs'x"
                                 "\x00",
                                 7)),
     "Damaged binary form data: the set element 'fs#39x' is not an identifier (offset 12 of the component "
     "stream)"},
    {"IdentifierThatReadsAsABoolean",
     StreamWithNames("TA", "A", "S",
                     std::string("\x07\x04"
                                 "TRUE",
                                 6)),
     "Damaged binary form data: the identifier 'TRUE' is a reserved word of the form text (offset 12 of the "
     "component stream)"},
    {"IdentifierWithADash",
     StreamWithNames("TA", "A", "S",
                     std::string("\x07\x03"
                                 "a-b",
                                 5)),
     "Damaged binary form data: the identifier 'a-b' is not an identifier (offset 12 of the component "
     "stream)"},
};

class HostileBinaryForm : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileBinaryForm, GivesAClearError) {
    EXPECT_EQ(ErrorOf(GetParam().file), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileBinaryForm, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Names, HostileBinaryForm, ::testing::ValuesIn(kBadNames),
                         [](const auto& info) { return std::string(info.param.name); });

// Dotted names and every identifier character stay as they are.
TEST(DamagedBinaryForm, IdentifiersOfEveryKindAreRead) {
    std::string text = BinaryFormToFormText(StreamWithNames("TForm_1", "_frm2", "Font.Style",
                                                            std::string("\x0B\x06"
                                                                        "fsBold"
                                                                        "\x05"
                                                                        "Other"
                                                                        "\x00",
                                                                        15)));
    EXPECT_EQ(text, CrlfLines({"object _frm2: TForm_1", "  Font.Style = [fsBold, Other]", "end"}));
}

// Random damage anywhere: the reader either reads something that converts
// back to the same form, or reports the damage; any other outcome (a crash,
// another exception, text that does not convert back) fails the run.
TEST(DamagedBinaryForm, RandomDamageIsReadOrReported) {
    std::string good = FormTextToBinaryForm(ValidForm());
    std::mt19937 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        std::string file = good;
        int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
            file[random() % file.size()] = char(random() % 256);
        std::string text;
        try {
            text = BinaryFormToFormText(file);
        } catch (const FormBinaryError&) {
            continue;
        }
        // What is read must convert back, and to the same form.
        std::string again;
        try {
            again = BinaryFormToFormText(FormTextToBinaryForm(text));
        } catch (const FormConversionError& e) {
            ADD_FAILURE() << "round " << round << ": the printed text does not convert back: " << e.what();
            continue;
        }
        EXPECT_EQ(again, text) << "round " << round;
    }
}

TEST(DamagedBinaryForm, FileErrorNamesTheFile) {
    TempDir dir;
    WriteBytes(dir / "uX.DFM", "hello");
    try {
        ReadBinaryFormAsText(dir / "uX.DFM");
        FAIL() << "no error";
    } catch (const FormBinaryError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir / "uX.DFM").string() +
                      ": Not a binary form file: it starts neither with a form resource "
                      "header nor with the signature TPF0");
    }
}

} // namespace
} // namespace velkar::test
