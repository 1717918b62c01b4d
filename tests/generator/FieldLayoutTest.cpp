#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "FieldLayout.h"
#include "GeneratorTestSupport.h"
#include "TestSupport.h"

namespace velkar {
namespace {

using test::Row;
using test::SixPixelsEach;

// One object written by WriteFieldObjects: its class and its properties.
struct WrittenObject {
    std::string className;
    std::map<std::string, std::string> props;
    std::vector<std::string> order; // property names as written
};
using WrittenObjects = std::map<std::string, WrittenObject>;

class FieldLayoutTest : public ::testing::Test {
protected:
    GenerationRequest request;
    GenerationNames names;

    void SetUp() override {
        request.MainTableName = "ORDERS";
        request.DatasourceName = "dsORDERS";
        request.LookupTableName = "PARTS";
        names = DeriveNames(request);
    }

    LayoutMeasures Measure() { return MeasureFields(request, SixPixelsEach); }

    std::string Written() {
        std::ostringstream os;
        LineWriter w(os, "t.TXT");
        names = DeriveNames(request); // the rows' control names come with them
        WriteFieldObjects(w, request, names, Measure().LabelColumnWidth, SixPixelsEach);
        return os.str();
    }

    // Parses the objects back: "object N: C" at 6 blanks, "K = V" at 8, "end" at 6.
    WrittenObjects Objects() {
        WrittenObjects objects;
        std::istringstream in(Written());
        std::string line;
        WrittenObject* current = nullptr;
        while (std::getline(in, line)) {
            EXPECT_EQ(line.back(), '\r');
            line.pop_back();
            if (line.rfind("      object ", 0) == 0) {
                auto colon = line.find(": ");
                current = &objects[line.substr(13, colon - 13)];
                current->className = line.substr(colon + 2);
            } else if (line.rfind("        ", 0) == 0 && current) {
                auto eq = line.find(" = ");
                std::string key = line.substr(8, eq - 8);
                current->props[key] = line.substr(eq + 3);
                current->order.push_back(key);
            } else {
                EXPECT_EQ(line, "      end");
                current = nullptr;
            }
        }
        return objects;
    }

    // The worked example: included rows with the sizes 0, 30 and 0, the third a memo.
    void UseWorkedExample(FieldLayout layout) {
        request.FieldLayout = layout;
        request.FieldRows = {Row("A", "0"), Row("B", "30"), Row("C", "0", "TDBMemo", "M")};
    }
};

struct Place {
    const char* object;
    const char* left;
    const char* top;
    const char* width;
};

void ExpectPlaces(const WrittenObjects& objects, std::initializer_list<Place> places) {
    for (const Place& p : places) {
        SCOPED_TRACE(p.object);
        ASSERT_TRUE(objects.count(p.object));
        const auto& props = objects.at(p.object).props;
        EXPECT_EQ(props.at("Left"), p.left);
        EXPECT_EQ(props.at("Top"), p.top);
        EXPECT_EQ(props.at("Width"), p.width);
    }
}

TEST_F(FieldLayoutTest, WorkedExampleHorizontal) {
    UseWorkedExample(flHorizontal);
    LayoutMeasures m = Measure();
    EXPECT_EQ(m.ScrollRange, 128);
    WrittenObjects o = Objects();
    ExpectPlaces(o, {{"Label0", "6", "14", "90"},
                     {"edtA", "6", "32", "90"},
                     {"Label1", "108", "14", "250"},
                     {"edtB", "108", "32", "250"},
                     {"Label2", "6", "58", "90"},
                     {"memC", "6", "76", "90"}});
    EXPECT_EQ(o["edtA"].props["Height"], "21");
    EXPECT_EQ(o["memC"].props["Height"], "41");
    EXPECT_EQ(o["memC"].className, "TDBMemo");
    EXPECT_FALSE(o["Label0"].props.count("Alignment"));
}

TEST_F(FieldLayoutTest, WorkedExampleVertical) {
    UseWorkedExample(flVertical);
    LayoutMeasures m = Measure();
    EXPECT_EQ(m.ScrollRange, 112);
    EXPECT_EQ(m.LabelColumnWidth, 20);
    WrittenObjects o = Objects();
    ExpectPlaces(o, {{"Label0", "12", "14", "20"},
                     {"edtA", "38", "14", "90"},
                     {"Label1", "12", "38", "20"},
                     {"edtB", "38", "38", "250"},
                     {"Label2", "12", "62", "20"},
                     {"memC", "38", "62", "90"}});
    EXPECT_EQ(o["Label1"].props["Alignment"], "taRightJustify");
}

TEST_F(FieldLayoutTest, ObjectsHaveTheirPropertiesInOrder) {
    UseWorkedExample(flVertical);
    WrittenObjects o = Objects();
    EXPECT_EQ(o["Label0"].order, (std::vector<std::string>{"Top", "Left", "Width", "Alignment", "Height",
                                                           "Caption", "FocusControl"}));
    EXPECT_EQ(o["edtA"].order, (std::vector<std::string>{"Left", "Top", "Width", "Height", "DataField",
                                                         "DataSource", "TabOrder"}));
    EXPECT_EQ(o["Label0"].props["Caption"], "'A'");
    EXPECT_EQ(o["Label0"].props["FocusControl"], "edtA");
    EXPECT_EQ(o["edtA"].props["DataField"], "'A'");
    EXPECT_EQ(o["edtA"].props["DataSource"], "dsORDERS");
}

TEST_F(FieldLayoutTest, NoIncludedRowsLeaveTheScrollBoxEmpty) {
    request.FieldRows = {Row("A", "not a number", "TDBEdit", "", "", false)};
    for (auto [layout, range] : {std::pair{flHorizontal, 64}, {flVertical, 44}, {flGrid, 44}}) {
        request.FieldLayout = layout;
        LayoutMeasures m = Measure();
        EXPECT_EQ(m.ScrollRange, range) << layout;
        EXPECT_EQ(m.LabelColumnWidth, 20);
        EXPECT_FALSE(m.UsesRxLookup);
        EXPECT_EQ(Written(), "");
    }
}

TEST_F(FieldLayoutTest, WideLabelIsCutInTheColumnButWidensItsControl) {
    request.FieldLayout = flVertical;
    request.FieldRows = {Row("A", "0", "TDBEdit", "", std::string(40, 'x')),  // 240 pixels
                         Row("B", "0", "TDBEdit", "", std::string(70, 'x'))}; // 420 pixels
    EXPECT_EQ(Measure().LabelColumnWidth, 190);
    WrittenObjects o = Objects();
    ExpectPlaces(o,
                 {{"Label0", "12", "14", "190"}, {"edtA", "208", "14", "240"}, {"edtB", "208", "38", "368"}});
}

TEST_F(FieldLayoutTest, WideControlIsCappedAndBreaksTheRowUnlessFirst) {
    request.FieldLayout = flHorizontal;
    request.FieldRows = {Row("A", "50"), Row("B", "0"), Row("C", "50")};
    WrittenObjects o = Objects();
    // A: 410 wide, first, so no break; B: 380 + 90 > 380 breaks; C: 102 + 410 breaks.
    ExpectPlaces(o, {{"edtA", "6", "32", "368"}, {"edtB", "6", "76", "90"}, {"edtC", "6", "120", "368"}});
    EXPECT_EQ(o["Label0"].props["Width"], "368");
    EXPECT_EQ(Measure().ScrollRange, 96 + 44 + 12);
}

TEST_F(FieldLayoutTest, BreakTestUsesTheUncappedWidth) {
    // A is 0 wide (Size -2 gives -6, its empty label 0), so B starts at 12:
    // capped, 12 + 368 would fit; uncapped, 12 + 410 does not.
    request.FieldLayout = flHorizontal;
    request.FieldRows = {Row("A", "-2"), Row("B", "50")};
    request.FieldRows[0][colLabel].clear();
    WrittenObjects o = Objects();
    ExpectPlaces(o, {{"edtA", "6", "32", "0"}, {"edtB", "6", "76", "368"}});
}

TEST_F(FieldLayoutTest, MemoPushesLaterControlsOfTheSameRowDown) {
    request.FieldLayout = flHorizontal;
    request.FieldRows = {Row("M", "0", "tdbmemo", "M"), Row("I", "0", "TDBIMAGE", "G"), Row("E", "0")};
    WrittenObjects o = Objects();
    ExpectPlaces(o, {{"memM", "6", "32", "90"}, {"imgI", "108", "52", "90"}, {"edtE", "210", "72", "90"}});
    EXPECT_EQ(o["Label2"].props["Top"], "54");
    EXPECT_EQ(o["memM"].props["Height"], "41");
    EXPECT_EQ(o["imgI"].props["Height"], "41");
    EXPECT_EQ(Measure().ScrollRange, 48 + 44 + 12);
}

TEST_F(FieldLayoutTest, SkippedRowsKeepTheirGridNumbers) {
    request.FieldLayout = flVertical;
    request.FieldRows = {Row("A", "0", "TDBEdit", "", "", false), Row("B", "0"),
                         Row("C", "0", "TDBEdit", "", "", false), Row("D", "0", "TDBEdit", "", "", false),
                         Row("E", "0")};
    WrittenObjects o = Objects();
    EXPECT_EQ(o.size(), 4u);
    EXPECT_EQ(o["Label1"].props["FocusControl"], "edtB");
    EXPECT_EQ(o["Label4"].props["FocusControl"], "edtE");
    EXPECT_EQ(o["edtB"].props["TabOrder"], "1");
    EXPECT_EQ(o["edtE"].props["TabOrder"], "4");
    ExpectPlaces(o, {{"edtB", "38", "14", "90"}, {"edtE", "38", "38", "90"}});
}

TEST_F(FieldLayoutTest, DataLinesByControlClassAndKind) {
    request.FieldLayout = flVertical;
    request.FieldRows = {Row("PART", "0", "TRxDBLookupCombo", "L"), Row("CODE", "0", "TDBEdit", "L"),
                         Row("SHIP", "0", "TDBLookupCombo", "C"), Row("NOTE", "0", "TEdit", "T"),
                         Row("NOTE2", "0", "tedit", "")};
    WrittenObjects o = Objects();
    EXPECT_EQ(o["lcbPART"].order,
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "LookupField", "LookupDisplay",
                                        "LookupSource", "DataField", "DataSource", "TabOrder"}));
    EXPECT_EQ(o["lcbPART"].props["LookupField"], "'PART'");
    EXPECT_EQ(o["lcbPART"].props["LookupDisplay"], "'PART'");
    EXPECT_EQ(o["lcbPART"].props["LookupSource"], "dsPARTS");
    // The class makes the lookup, not the kind letter.
    EXPECT_FALSE(o["lcbCODE"].props.count("LookupField"));
    EXPECT_EQ(o["cbxSHIP"].props["LookupField"], "'SHIP'");
    EXPECT_EQ(o["cbxSHIP"].props["LookupSource"], "dsPARTS");
    EXPECT_EQ(o["cbxSHIP"].props["DataField"], "'SHIP'");
    EXPECT_EQ(o["edtNOTE"].order, (std::vector<std::string>{"Left", "Top", "Width", "Height", "TabOrder"}));
    EXPECT_FALSE(o["edtNOTE2"].props.count("DataField"));
}

TEST_F(FieldLayoutTest, DataModulePrefixesDataSourceButNotLookupSource) {
    request.UseDataModule = true;
    request.FieldRows = {Row("PART", "0", "TRxDBLookupCombo", "L")};
    WrittenObjects o = Objects();
    EXPECT_EQ(o["lcbPART"].props["DataSource"], "Module1.dsORDERS");
    EXPECT_EQ(o["lcbPART"].props["LookupSource"], "Module1.dsPARTS"); // the derived name holds the prefix
}

TEST_F(FieldLayoutTest, QuotesAndControlCodesInTextsAreEscaped) {
    request.FieldRows = {Row("O'NAME", "0", "TDBEdit", "", "Owner's\tname")};
    WrittenObjects o = Objects();
    EXPECT_EQ(o["Label0"].props["Caption"], "'Owner''s'#9'name'");
    EXPECT_EQ(o["edtONAME"].props["DataField"], "'O''NAME'");
}

TEST_F(FieldLayoutTest, RxInAnIncludedClassNeedsTheRxLookupUnit) {
    request.FieldRows = {Row("A", "0", "TRxDBLookupCombo", "", "", false)};
    EXPECT_FALSE(Measure().UsesRxLookup);
    request.FieldRows.push_back(Row("B", "0", "TrxDBCalcEdit"));
    EXPECT_TRUE(Measure().UsesRxLookup);
}

TEST_F(FieldLayoutTest, LabelTextWidthComesFromTheGivenFunction) {
    request.FieldLayout = flHorizontal;
    request.FieldRows = {Row("A", "0", "TDBEdit", "", "Long label")};
    int calls = 0;
    auto wide = [&](const std::string& text) {
        ++calls;
        return text == "Long label" ? 150 : 0;
    };
    std::ostringstream os;
    LineWriter w(os, "t.TXT");
    WriteFieldObjects(w, request, names, MeasureFields(request, wide).LabelColumnWidth, wide);
    EXPECT_NE(os.str().find("        Width = 150\r\n"), std::string::npos);
    EXPECT_GT(calls, 0);
}

struct BadSize {
    const char* name;
    std::string size;
    std::string shown;
};
VELKAR_PRINT_CASE_AS_NAME(BadSize)

class BadSizeTest : public ::testing::TestWithParam<BadSize> {};

TEST_P(BadSizeTest, EndsTheMeasureNamingRowAndValue) {
    GenerationRequest r;
    r.FieldLayout = flGrid;
    r.FieldRows = {Row("ID", "4"), Row("NAME", "x", "TDBEdit", "", "", false), Row("PRICE", GetParam().size)};
    std::string error = test::GeneratorErrorOf([&] { MeasureFields(r, SixPixelsEach); });
    EXPECT_EQ(error, "Field row 3 (PRICE): Size '" + GetParam().shown + "' is not a whole number");
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSizeTest,
                         ::testing::Values(BadSize{"Empty", "", ""}, BadSize{"Letters", "12a", "12a"},
                                           BadSize{"LeadingBlank", " 5", " 5"},
                                           BadSize{"Fraction", "2.5", "2.5"},
                                           BadSize{"BeyondInteger", "99999999999", "99999999999"},
                                           BadSize{"Cyrillic", "\xEF\xFF\xF2\xFC", "пять"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace velkar
