#include <gtest/gtest.h>

#include "FormTextQuoting.h"

namespace velkar {
namespace {

TEST(QuotedStringTest, WritesTheNotationsEscapedForm) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "''"},
        {"Name", "'Name'"},
        {"O'Brien", "'O''Brien'"},
        {"'", "''''"},
        {"a\tb", "'a'#9'b'"},
        {"\t", "#9"},
        {"\r\nx", "#13#10'x'"},
        {"x\x1F", "'x'#31"},
        {std::string("a\0b", 3), "'a'#0'b'"},
        {"\xCA\xEB\x98\xFF", "'\xCA\xEB\x98\xFF'"}, // Windows-1251 bytes stay as they are
        {"SELECT * FROM \"ORDERS\"", "'SELECT * FROM \"ORDERS\"'"},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(QuotedString(text), quoted) << text;
}

} // namespace
} // namespace velkar
