// Every class the generator writes is drawn, and drawn inside its rectangle,
// at its place in the nesting of the form.
#include <gtest/gtest.h>

#include "ButtonGlyphs.h"
#include "PreviewTestSupport.h"

namespace velkar::test {
namespace {

// A control at Left 40, Top 30 of the small form's client area.
struct ControlCase {
    const char* name;
    std::string className;
    int width;
    int height;
    std::vector<std::string> properties; // four blanks in
};

std::vector<std::string> GlyphProperty() {
    std::vector<std::string> lines = {"    Glyph.Data = {"};
    for (const std::string& hex : GlyphHexLines(ButtonGlyph::Save))
        lines.push_back("      " + hex);
    lines.push_back("    NumGlyphs = 2");
    return lines;
}

const std::vector<ControlCase>& Cases() {
    static const std::vector<ControlCase> cases = {
        {"Label", "TLabel", 90, 13, {"    Caption = 'Name'"}},
        {"Panel", "TPanel", 120, 45, {}},
        {"ScrollBox", "TScrollBox", 120, 60, {}},
        {"Edit", "TEdit", 90, 21, {"    Text = 'abc'"}},
        {"DBEdit", "TDBEdit", 90, 21, {"    DataField = 'NAME'"}},
        {"DBMemo", "TDBMemo", 90, 41, {"    DataField = 'NOTES'"}},
        {"DBImage", "TDBImage", 90, 41, {"    DataField = 'PHOTO'"}},
        {"DBComboBox", "TDBComboBox", 90, 21, {"    DataField = 'CITY'"}},
        {"DBCheckBox", "TDBCheckBox", 90, 21, {"    DataField = 'PAID'"}},
        {"DBLookupComboBox", "TDBLookupComboBox", 90, 21, {"    DataField = 'CUST'"}},
        {"RxDBLookupCombo", "TRxDBLookupCombo", 90, 21, {"    DataField = 'CUST'"}},
        {"DBDateEdit", "TDBDateEdit", 90, 21, {"    DataField = 'BORN'"}},
        {"DBGrid", "TDBGrid", 200, 80, {"    TitleFont.Style = [fsBold]"}},
        {"DBNavigator", "TDBNavigator", 220, 25, {}},
        {"BitBtn", "TBitBtn", 70, 25,
         [] {
             std::vector<std::string> lines = {"    Caption = '&Save'"};
             auto glyph = GlyphProperty();
             lines.insert(lines.end(), glyph.begin(), glyph.end());
             return lines;
         }()},
        {"UnknownClass", "TSomethingElse", 90, 30, {}},
    };
    return cases;
}

std::string FormWith(const ControlCase& c) {
    std::vector<std::string> body = {"  object Control1: " + c.className, "    Left = 40", "    Top = 30",
                                     "    Width = " + std::to_string(c.width),
                                     "    Height = " + std::to_string(c.height)};
    body.insert(body.end(), c.properties.begin(), c.properties.end());
    body.push_back("  end");
    return SmallForm(body);
}

class EachClass : public ::testing::TestWithParam<ControlCase> {};

TEST_P(EachClass, IsDrawnInsideItsRectangleOnly) {
    const ControlCase& c = GetParam();
    QImage empty = Draw(SmallForm({}));
    QImage drawn = Draw(FormWith(c));
    QRect rect(kClientLeft + 40, kClientTop + 30, c.width, c.height);
    EXPECT_EQ(DifferingPixels(empty, drawn, rect, false), 0);
    EXPECT_GT(DifferingPixels(empty, drawn, rect, true), 20);
}

TEST_P(EachClass, IsDrawnTwiceAsLargeAtScaleTwo) {
    const ControlCase& c = GetParam();
    QImage empty = Draw(SmallForm({}), 2);
    QImage drawn = Draw(FormWith(c), 2);
    ASSERT_EQ(drawn.size(), QSize(600, 400));
    QRect rect(2 * (kClientLeft + 40), 2 * (kClientTop + 30), 2 * c.width, 2 * c.height);
    EXPECT_EQ(DifferingPixels(empty, drawn, rect, false), 0);
    EXPECT_GT(DifferingPixels(empty, drawn, rect, true), 80);
}

INSTANTIATE_TEST_SUITE_P(Preview, EachClass, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

QRect ControlRect(int left, int top, int width, int height) {
    return {kClientLeft + left, kClientTop + top, width, height};
}

TEST(ControlLook, EditsAreSunkenWhiteBoxesShowingTheirField) {
    QImage image = Draw(SmallForm({"  object E: TDBEdit", "    Left = 10", "    Top = 10", "    Width = 90",
                                   "    Height = 21", "    DataField = 'NAME'", "  end"}));
    QRect r = ControlRect(10, 10, 90, 21);
    EXPECT_EQ(image.pixel(r.topLeft()), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(r.bottomRight()), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(image.pixel(r.right() - 3, r.top() + 3), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_GT(DarkPixels(image, r.adjusted(2, 2, -2, -2)), 10);
}

TEST(ControlLook, ComboBoxesHaveADropDownButtonWithAnArrow) {
    for (const char* className : {"TDBComboBox", "TDBLookupComboBox", "TRxDBLookupCombo"}) {
        SCOPED_TRACE(className);
        QImage image = Draw(SmallForm({std::string("  object C: ") + className, "    Left = 10",
                                       "    Top = 10", "    Width = 90", "    Height = 21", "  end"}));
        QRect button(kClientLeft + 10 + 90 - 2 - 16, kClientTop + 12, 16, 17);
        EXPECT_EQ(image.pixel(button.left() + 3, button.top() + 3), qRgb(0xC0, 0xC0, 0xC0));
        EXPECT_GT(DarkPixels(image, button.adjusted(2, 2, -2, -2)), 10); // the arrow
        EXPECT_EQ(image.pixel(kClientLeft + 14, kClientTop + 20), qRgb(0xFF, 0xFF, 0xFF));
    }
}

TEST(ControlLook, TheNavigatorHasTenButtonsOrThoseItShows) {
    struct Case {
        std::string visible;
        int buttons;
    };
    for (const Case& c : {Case{"", 10}, Case{"    VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast]", 4}}) {
        std::vector<std::string> body = {"  object N: TDBNavigator", "    Left = 0", "    Top = 0",
                                         "    Width = 220", "    Height = 25"};
        if (!c.visible.empty())
            body.push_back(c.visible);
        body.push_back("  end");
        QImage image = Draw(SmallForm(body));
        // Each button ends in a black right edge.
        int edges = 0;
        for (int x = kClientLeft; x < kClientLeft + 220; ++x)
            if (image.pixel(x, kClientTop + 3) == qRgb(0, 0, 0))
                ++edges;
        EXPECT_EQ(edges, c.buttons) << c.visible;
    }
}

TEST(ControlLook, BitButtonsShowTheirGlyphWithoutItsBackground) {
    std::vector<std::string> body = {"  object B: TBitBtn", "    Left = 10",   "    Top = 10",
                                     "    Width = 70",      "    Height = 25", "    Caption = '&Save'"};
    auto glyph = GlyphProperty();
    body.insert(body.end(), glyph.begin(), glyph.end());
    body.push_back("  end");
    QImage image = Draw(SmallForm(body));
    int green = 0, olive = 0;
    QRect r = ControlRect(10, 10, 70, 25);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QRgb p = image.pixel(x, y);
            green += p == qRgb(0, 0x80, 0) || p == qRgb(0, 0xFF, 0);
            olive += p == qRgb(0x80, 0x80, 0);
        }
    EXPECT_GT(green, 10);
    EXPECT_EQ(olive, 0); // the transparent colour
}

TEST(ControlLook, LabelsFollowTheirAlignment) {
    struct Case {
        const char* alignment;
        bool nearLeft;
    };
    for (const Case& c : {Case{"taLeftJustify", true}, Case{"taRightJustify", false}}) {
        QImage image = Draw(SmallForm(
            {"  object L: TLabel", "    Left = 10", "    Top = 10", "    Width = 150", "    Height = 13",
             std::string("    Alignment = ") + c.alignment, "    Caption = 'Name'", "  end"}));
        QRect left = ControlRect(10, 10, 40, 13);
        QRect right = ControlRect(120, 10, 40, 13);
        EXPECT_EQ(DarkPixels(image, left) > 0, c.nearLeft) << c.alignment;
        EXPECT_EQ(DarkPixels(image, right) > 0, !c.nearLeft) << c.alignment;
    }
}

TEST(ControlLook, GridsShowTheirColumnTitlesAndTheCurrentRow) {
    std::string form =
        SmallForm({"  object G: TDBGrid", "    Left = 0", "    Top = 0", "    Width = 250",
                   "    Height = 100", "    Columns = <", "      item", "        FieldName = 'NAME'",
                   "        Width = 100", "      end>", "  end"});
    QImage image = Draw(form);
    QRect title = ControlRect(2 + 11, 2, 100, 16);
    EXPECT_GT(DarkPixels(image, title.adjusted(1, 1, -1, -1)), 15);
    QRect indicator = ControlRect(2, 2 + 18, 11, 14);
    EXPECT_GT(DarkPixels(image, indicator), 3);
    // Past the one column the grid is white.
    EXPECT_EQ(image.pixel(kClientLeft + 200, kClientTop + 8), qRgb(0xFF, 0xFF, 0xFF));
}

TEST(Nesting, ChildrenSitInTheirParent) {
    QImage image =
        Draw(SmallForm({"  object P: TPanel", "    Left = 10", "    Top = 10", "    Width = 200",
                        "    Height = 100", "    object E: TDBEdit", "      Left = 20", "      Top = 30",
                        "      Width = 60", "      Height = 21", "    end", "  end"}));
    QPoint edit(kClientLeft + 10 + 20, kClientTop + 10 + 30);
    EXPECT_EQ(image.pixel(edit), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(edit + QPoint(5, 5)), qRgb(0xFF, 0xFF, 0xFF));
}

TEST(Nesting, AlignedPanelsFillTheClientArea) {
    // Widths as written are wrong on purpose: aligned controls take the parent's.
    QImage image =
        Draw(SmallForm({"  object Top1: TPanel", "    Width = 50", "    Height = 45", "    Align = alTop",
                        "  end", "  object Rest: TPanel", "    Top = 45", "    Width = 50", "    Height = 10",
                        "    Align = alClient", "    BevelOuter = bvLowered", "  end"}));
    int right = 300 - 4 - 1;
    int bottom = 200 - 4 - 1;
    EXPECT_EQ(image.pixel(kClientLeft, kClientTop), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(image.pixel(right, kClientTop + 44), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(kClientLeft, kClientTop + 45), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(right, bottom), qRgb(0xFF, 0xFF, 0xFF));
}

TEST(Nesting, AScrollBoxShowsOnlyItsVisiblePartAndAScrollBar) {
    std::string box = "  object S: TScrollBox";
    std::vector<std::string> common = {"    Left = 10",
                                       "    Top = 10",
                                       "    Width = 100",
                                       "    Height = 60",
                                       "    BorderStyle = bsNone",
                                       "    VertScrollBar.Range = 200"};
    std::vector<std::string> empty = {box};
    empty.insert(empty.end(), common.begin(), common.end());
    empty.push_back("  end");
    std::vector<std::string> full = {box};
    full.insert(full.end(), common.begin(), common.end());
    for (const char* line : {"    object E: TDBEdit", "      Left = 0", "      Top = 50", "      Width = 150",
                             "      Height = 21", "    end", "  end"})
        full.push_back(line);
    QImage without = Draw(SmallForm(empty));
    QImage with = Draw(SmallForm(full));
    QRect visible = ControlRect(10, 10, 100 - 16, 60);
    EXPECT_EQ(DifferingPixels(without, with, visible, false), 0);
    EXPECT_GT(DifferingPixels(without, with, visible, true), 100);
    // The bar's up button, its arrow in the middle.
    EXPECT_GT(DarkPixels(with, ControlRect(10 + 84 + 2, 10 + 2, 12, 12)), 5);
}

TEST(Nesting, NonVisualAndHiddenComponentsAreNotDrawn) {
    QImage empty = Draw(SmallForm({}));
    QImage drawn = Draw(SmallForm({"  object tblK: TTable", "    Left = 10", "    Top = 35", "  end",
                                   "  object Other: TSomeComponent", "    Left = 40", "    Top = 35", "  end",
                                   "  object E: TDBEdit", "    Left = 10", "    Top = 10", "    Width = 90",
                                   "    Height = 21", "    Visible = False", "  end"}));
    EXPECT_EQ(drawn, empty);
}

TEST(FormWindow, HasItsCaptionBarAndSize) {
    QImage image = Draw(SmallForm({}));
    EXPECT_EQ(image.size(), QSize(300, 200));
    QRgb barStart = image.pixel(5, 10); // navy, turning lighter to the right
    EXPECT_LT(qRed(barStart), 0x08);
    EXPECT_NEAR(qBlue(barStart), 0x80, 4);
    int captionText = 0; // white on the bar
    for (int x = 4; x < 60; ++x)
        for (int y = 4; y < 22; ++y)
            captionText += qGray(image.pixel(x, y)) > 200;
    EXPECT_GT(captionText, 10);
    EXPECT_EQ(image.pixel(kClientLeft + 5, kClientTop + 5), qRgb(0xC0, 0xC0, 0xC0));
}

} // namespace
} // namespace velkar::test
