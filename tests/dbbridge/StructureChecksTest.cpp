/*
 * Pins the splitting of index field lists: blanks go only at a part's ends, so CUST NO stays
 * whole.
 */
#include <gtest/gtest.h>

#include "StructureChecks.h"

namespace velkar::test {
namespace {

TEST(IndexFieldList, SplitsAtSemicolonsAndDropsBlanksAndEmptyParts) {
    EXPECT_EQ(SplitIndexFields("A;B"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(SplitIndexFields(" CUST NO ; ;COMPANY;"), (std::vector<std::string>{"CUST NO", "COMPANY"}));
    EXPECT_TRUE(SplitIndexFields("").empty());
}

} // namespace
} // namespace velkar::test
