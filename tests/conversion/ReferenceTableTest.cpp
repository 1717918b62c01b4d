// Our binary forms against Free Pascal's converter, an independent
// implementation of the same format, on a table of form texts: the fixtures
// in data/reference (every construct of the notation, ASCII and Windows-1251)
// and the generator's golden form texts.
#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "FormConversion.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

class ReferenceTable : public ::testing::TestWithParam<std::filesystem::path> {
protected:
    void SetUp() override {
        text = ReadBytes(GetParam());
        ours = FormTextToBinaryForm(text);
    }

    // Free Pascal's conversion of file in the given mode.
    std::string Reference(const std::string& mode, const std::filesystem::path& file) {
        std::filesystem::path out = dir / "reference.out";
        std::string errors;
        EXPECT_EQ(RunFpcReference(mode, file, out, &errors), 0) << errors;
        return ReadBytes(out);
    }

    TempDir dir;
    std::string text;
    std::string ours;
};

TEST_P(ReferenceTable, BinaryFormEqualsFreePascalByteForByte) {
    if (FpcReference().empty())
        GTEST_SKIP() << "fpc was not found when the build was configured";
    std::string reference = Reference("tores", GetParam());
    EXPECT_TRUE(ours == reference) << FirstDifference(ours, reference);
}

TEST_P(ReferenceTable, ToTextThenConvertGivesTheSameBinary) {
    std::string printed = BinaryFormToFormText(ours);
    std::string again = FormTextToBinaryForm(printed);
    EXPECT_TRUE(again == ours) << FirstDifference(again, ours) << "\n" << printed;
}

// Our text layout is one that another reader of the notation takes as well.
TEST_P(ReferenceTable, FreePascalReadsOurTextBackToTheSameBinary) {
    if (FpcReference().empty())
        GTEST_SKIP() << "fpc was not found when the build was configured";
    WriteBytes(dir / "ours.TXT", BinaryFormToFormText(ours));
    std::string reference = Reference("tores", dir / "ours.TXT");
    EXPECT_TRUE(reference == ours) << FirstDifference(reference, ours);
}

// And we read another writer's layout as that writer reads it back. Free Pascal
// puts closing brackets on lines of their own, writes floats as " 1.5E+0000",
// quotes as '' and every byte above 127 as #code, which makes a narrow
// string wide on the way back, in Free Pascal as with us.
TEST_P(ReferenceTable, WeReadFreePascalsTextAsFreePascalDoes) {
    if (FpcReference().empty())
        GTEST_SKIP() << "fpc was not found when the build was configured";
    WriteBytes(dir / "ours.DFM", ours);
    std::string theirText = Reference("totext", dir / "ours.DFM");
    WriteBytes(dir / "theirs.TXT", theirText);
    std::string reference = Reference("tores", dir / "theirs.TXT");
    std::string again = FormTextToBinaryForm(theirText);
    EXPECT_TRUE(again == reference) << FirstDifference(again, reference) << "\n" << theirText;
}

INSTANTIATE_TEST_SUITE_P(FormTexts, ReferenceTable, ::testing::ValuesIn(ReferenceFormTexts()),
                         [](const auto& info) { return ParamName(info.param); });

} // namespace
} // namespace velkar::test
