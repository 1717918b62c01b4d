// Forms that cannot be drawn give a clear error, never a picture of nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FormConversion.h"
#include "FormConversionError.h"
#include "PreviewError.h"
#include "PreviewTestSupport.h"

namespace velkar::test {
namespace {

std::string ErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const FormConversionError& e) {
        return e.what();
    }
    return "";
}

const std::string kGood = SmallForm({"  object E: TDBEdit", "    Width = 90", "    Height = 21", "  end"});

struct DamagedCase {
    const char* name;
    std::string bytes;
    std::string message;
};

class DamagedForm : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedForm, GivesTheReadersError) {
    const DamagedCase& c = GetParam();
    EXPECT_EQ(ErrorOf([&] { preview::ReadForm(c.bytes); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Preview, DamagedForm,
    ::testing::Values(
        DamagedCase{
            "UnterminatedString", CrlfLines({"object frmK: TfrmK", "  Caption = 'open"}),
            "Error in form text, line 2, column 13: unterminated string: closing quote expected before "
            "the end of the line"},
        DamagedCase{
            "EmptyText", "",
            "Error in form text, line 1, column 1: 'object', 'inherited' or 'inline' expected but end of "
            "file found"},
        DamagedCase{
            "TruncatedBinary", FormTextToBinaryForm(kGood).substr(0, 60),
            "Damaged binary form file: the resource claims 79 bytes of data but 45 follow (offset 15)"},
        DamagedCase{"BareSignatureOnly", "TPF0",
                    "Damaged binary form data: the data ends early (offset 4 of the component stream)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedFormFile, ErrorsNameTheFile) {
    TempDir dir;
    WriteBytes(dir / "bad.TXT", CrlfLines({"object frmK: TfrmK", "  Caption = 'open"}));
    WriteBytes(dir / "bad.DFM", FormTextToBinaryForm(kGood).substr(0, 60));
    std::string text = (dir / "bad.TXT").string();
    std::string binary = (dir / "bad.DFM").string();
    std::string missing = (dir / "none.DFM").string();
    EXPECT_EQ(
        ErrorOf([&] { preview::LoadForm(text); }),
        "Error in form text " + text +
            ", line 2, column 13: unterminated string: closing quote expected before the end of the line");
    EXPECT_EQ(ErrorOf([&] { preview::LoadForm(binary); }).rfind(binary + ": Damaged binary form file: ", 0),
              0u);
    EXPECT_EQ(ErrorOf([&] { preview::LoadForm(missing); }),
              "Cannot read " + missing + ": No such file or directory");
}

TEST(UndrawableForm, TooLargeAFormIsRefused) {
    auto form =
        preview::ReadForm(CrlfLines({"object frmK: TfrmK", "  Width = 100000", "  Height = 300", "end"}));
    EXPECT_EQ(ErrorOf([&] { preview::DrawForm(form); }),
              "The form is too large to draw: 100000 x 300 pixels (at most 4096 x 4096)");
}

TEST(UndrawableForm, AScaleOutOfRangeIsRefused) {
    auto form = preview::ReadForm(kGood);
    for (int scale : {0, 9}) {
        preview::PreviewOptions options;
        options.scale = scale;
        EXPECT_EQ(ErrorOf([&] { preview::DrawForm(form, options); }),
                  "The scale must be a whole number from 1 to 8");
    }
}

TEST(UndrawableForm, TooLargeAPictureIsRefused) {
    auto form =
        preview::ReadForm(CrlfLines({"object frmK: TfrmK", "  Width = 2000", "  Height = 300", "end"}));
    preview::PreviewOptions options;
    options.scale = 5;
    EXPECT_EQ(
        ErrorOf([&] { preview::DrawForm(form, options); }),
        "The picture would be too large: 10000 x 1500 pixels (at most 8192 a side); choose a smaller scale");
    options.scale = 4;
    EXPECT_EQ(preview::DrawForm(form, options).image.size(), QSize(8000, 1200));
}

TEST(UndrawableForm, ADamagedGlyphIsLeftOutWithANote) {
    auto form = preview::ReadForm(
        SmallForm({"  object btnSave: TBitBtn", "    Width = 70", "    Height = 25", "    Caption = 'Save'",
                   "    Glyph.Data = {", "      0400000042", "    }", "  end"}));
    auto picture = preview::DrawForm(form);
    EXPECT_FALSE(picture.image.isNull());
    ASSERT_FALSE(picture.notes.empty());
    EXPECT_EQ(picture.notes.back(), "btnSave: the glyph is not a readable bitmap; drawn without it.");
}

TEST(Fonts, AMissingFontIsDrawnWithDejaVuSansAndSaidSo) {
    auto form =
        preview::ReadForm(CrlfLines({"object frmK: TfrmK", "  Font.Name = 'No Such Font Family'", "end"}));
    auto notes = preview::DrawForm(form).notes;
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "The font \"No Such Font Family\" is not installed: drawn with DejaVu Sans."),
              notes.end());
}

} // namespace
} // namespace velkar::test
