// Constructs where Free Pascal's converter and the platform differ, so the
// expected bytes are written out here:
// - Free Pascal refuses an index after "item" ("item [3]") and a position
//   after an object without a name ("object TBevel [300]");
// - it ignores the suffixes of floats (1.5s, 125000c, 2d) and writes every
//   float as Extended, where the platform writes Single, Currency and Date.
#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "FormConversion.h"
#include "TestSupport.h"

namespace velkar::test {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

std::string Short(const std::string& text) {
    return char(text.size()) + text;
}

// The binary form of "object A: TA" with the given property bytes and child bytes.
std::string FormOfA(const std::string& properties, const std::string& children) {
    std::string stream = "TPF0" + Short("TA") + Short("A") + properties + Bytes({0}) + children + Bytes({0});
    std::uint32_t size = std::uint32_t(stream.size());
    return Bytes({0xFF, 0x0A, 0x00}) + std::string("TA", 2) + Bytes({0, 0x30, 0x10}) +
           Bytes({int(size & 0xFF), int((size >> 8) & 0xFF), int((size >> 16) & 0xFF), int(size >> 24)}) +
           stream;
}

struct PlatformCase {
    const char* name;
    std::vector<std::string> body; // lines between "object A: TA" and "end"
    std::string properties;        // expected property bytes
    std::string children;          // expected child object bytes
};
VELKAR_PRINT_CASE_AS_NAME(PlatformCase)

const PlatformCase kCases[] = {
    {"CollectionItemIndex",
     {"  C = <", "    item [3]", "      X = 1", "    end>"},
     Short("C") + Bytes({0x0E, 0x02, 0x03, 0x01}) + Short("X") + Bytes({0x02, 0x01, 0x00, 0x00}),
     ""},
    {"SingleSuffix", {"  F = 1.5s"}, Short("F") + Bytes({0x0F, 0x00, 0x00, 0xC0, 0x3F}), ""},
    {"CurrencySuffix", // the text holds the stored value: currency times 10000
     {"  F = 125000c"},
     Short("F") + Bytes({0x10, 0x48, 0xE8, 0x01, 0, 0, 0, 0, 0}),
     ""},
    {"DateSuffix", {"  F = 2d"}, Short("F") + Bytes({0x11, 0, 0, 0, 0, 0, 0, 0, 0x40}), ""},
    {"UnnamedObjectWithPosition",
     {"  object TBevel [300]", "  end"},
     "",
     Bytes({0xF2, 0x03, 0x2C, 0x01}) + Short("TBevel") + Short("") + Bytes({0, 0})},
};

class PlatformDifferences : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformDifferences, WritesThePlatformsBytes) {
    const PlatformCase& c = GetParam();
    std::vector<std::string> lines = {"object A: TA"};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    lines.push_back("end");
    std::string ours = FormTextToBinaryForm(CrlfLines(lines));
    std::string expected = FormOfA(c.properties, c.children);
    EXPECT_TRUE(ours == expected) << FirstDifference(ours, expected);
}

TEST_P(PlatformDifferences, PrintsTheSameText) {
    const PlatformCase& c = GetParam();
    std::vector<std::string> lines = {"object A: TA"};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    lines.push_back("end");
    EXPECT_EQ(BinaryFormToFormText(FormOfA(c.properties, c.children)), CrlfLines(lines));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformDifferences, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velkar::test
