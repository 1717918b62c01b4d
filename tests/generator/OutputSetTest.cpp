// Writing a unit's set of files: the order that makes a set's unit mean a
// whole set, and a binary form file that cannot be written ending the set.
#include <gtest/gtest.h>

#include "OutputSet.h"
#include "TestSupport.h"

namespace velkar {
namespace {

namespace fs = std::filesystem;

TEST(OutputSet, ABinaryFormThatCannotBeWrittenStopsTheSetAndSaysWhy) {
    const struct {
        UnitOrder order;
        std::vector<std::string> written;
    } cases[] = {
        {UnitOrder::First, {"u.PAS", "u.TXT"}},
        {UnitOrder::Last, {"u.TXT"}}, // a data module's unit never stands without its form
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const fs::path binary = dir / "gone" / "u.DFM"; // its folder is missing
        const OutputSet set{{dir / "u.PAS", "unit"}, {{dir / "u.TXT", "text"}, {binary, "binary", true}}};
        std::vector<fs::path> written;
        std::string failure;
        EXPECT_FALSE(WriteOutputSet(set, c.order, written, failure));
        EXPECT_EQ(failure, "Cannot create " + binary.string() + ": No such file or directory");
        std::vector<fs::path> expected;
        for (const auto& name : c.written)
            expected.push_back(dir / name);
        EXPECT_EQ(written, expected);
        EXPECT_EQ(test::FilesIn(dir.path()), c.written);
    }
}

} // namespace
} // namespace velkar
