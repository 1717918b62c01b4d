// What the description file's bytes may be: Windows-1251 text with CR LF,
// LF or CR alone as line ends; Unicode text (a byte-order mark) is refused.
#include <gtest/gtest.h>

#include "DescriptionError.h"
#include "DescriptionList.h"
#include "FieldListSaver.h"
#include "IniFile.h"
#include "TestSupport.h"

using namespace velkar;
using velkar::test::ReadBytes;
using velkar::test::TempDir;
using velkar::test::WriteBytes;

namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The last member is the word the message uses for the mark, the same for both byte orders of
// UTF-16.
struct MarkCase {
    const char* name;
    std::string mark;
    const char* unicode;
};

class ByteOrderMark : public testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMark, IsRefusedAndNothingIsWritten) {
    TempDir dir;
    auto file = dir / "velkar.ini";
    // What follows the mark is a valid description, so the mark alone can be the reason for a
    // refusal.
    const std::string bytes = GetParam().mark + "[Tables]\r\nName1=A\r\n";
    WriteBytes(file, bytes);
    const std::string message = "The description file " + file.string() + " starts with a " +
                                GetParam().unicode +
                                " byte-order mark: it must be Windows-1251 text. Save it as Windows-1251 "
                                "without a byte-order mark; nothing was read from it or written to it.";
    try {
        LoadDescriptionList(file);
        FAIL() << "no error";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    // The writer has to refuse before it touches the file; the comparison below would show even a
    // changed line end.
    EXPECT_THROW(SaveFieldList(file, "A", {}), DescriptionError);
    EXPECT_EQ(ReadBytes(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(Marks, ByteOrderMark,
                         testing::Values(MarkCase{"Utf8", "\xEF\xBB\xBF", "UTF-8"},
                                         MarkCase{"Utf16LittleEndian", "\xFF\xFE", "UTF-16"},
                                         MarkCase{"Utf16BigEndian", "\xFE\xFF", "UTF-16"}),
                         [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST(DescriptionFileLineEnds, CrAloneEndsALineAndIsKeptOnWrite) {
    TempDir dir;
    auto file = dir / "velkar.ini";
    WriteBytes(file, "[Tables]\rName1=A\rName2=B\r\r[A]\rField0=\"ID\",ftInteger,0,false\r");
    // The list ends with an empty name after the last table. The two CRs in a row make an empty
    // line, which does not disturb the sections around it.
    EXPECT_EQ(LoadDescriptionList(file), (std::vector<std::string>{"A", "B", ""}));
    // The new line goes to the end of section A and takes CR, the only line end in the file.
    IniFile(file).WriteString("A", "Label0", "Id");
    EXPECT_EQ(ReadBytes(file),
              "[Tables]\rName1=A\rName2=B\r\r[A]\rField0=\"ID\",ftInteger,0,false\rLabel0=Id\r");
}

TEST(DescriptionFileLineEnds, MixedEndsStayAsTheyWereAndNewLinesTakeTheMostCommon) {
    TempDir dir;
    auto file = dir / "velkar.ini";
    // CR LF ends three lines, CR one and LF one, so a line added later gets CR LF while the two
    // odd ones keep their own ends.
    WriteBytes(file, "[Tables]\r\nName1=A\rName2=B\n[A]\r\nType=ttDefault\r\n");
    EXPECT_EQ(LoadDescriptionList(file), (std::vector<std::string>{"A", "B", ""}));
    IniFile(file).WriteString("A", "Databasename", "DEMO");
    EXPECT_EQ(ReadBytes(file),
              "[Tables]\r\nName1=A\rName2=B\n[A]\r\nType=ttDefault\r\nDatabasename=DEMO\r\n");
}

} // namespace
