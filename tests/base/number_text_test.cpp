// Numbers as the program's texts show them.
#include <gtest/gtest.h>

#include "base/number_text.h"

namespace {

TEST(NumberText, ShortNumbersToAHundredthWithoutTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{1024, "1024"}, {-512.5, "-512.5"}, {0.25, "0.25"}, {0.004, "0"}, {-0.001, "0"}, {1.005e6, "1005000"}};
    for (const auto& c : cases) EXPECT_EQ(base::ShortNumber(c.value), c.text) << c.value;
}

TEST(NumberText, HexWordsWholeAndCompactNumbers) {
    EXPECT_EQ(base::Hex(0xBEEF), "0xBEEF");
    // With no width given, four digits are shown with leading zeros.
    EXPECT_EQ(base::Hex(0x1F), "0x001F");
    EXPECT_EQ(base::Hex(0x00345254, 8), "0x00345254");
    // A width narrower than the value's digits adds no padding and drops no digits.
    EXPECT_EQ(base::Hex(0x12345, 4), "0x12345");  // never cut short
    EXPECT_EQ(base::HexDigits(0x7F0), "07F0");
    EXPECT_EQ(base::WholeNumber(2047.6), "2048");
    EXPECT_EQ(base::WholeNumber(-3.2), "-3");
    EXPECT_EQ(base::CompactNumber(0.5), "0.5");
    EXPECT_EQ(base::CompactNumber(1536), "1536");
}

}  // namespace
