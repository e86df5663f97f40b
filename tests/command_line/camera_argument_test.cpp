/*
 * Checks that the camera argument, five comma-separated numbers in the order rotY, rotX, zoom,
 * panX, panY, parses into whole values truncated toward zero, and that anything else is refused
 * with an error text.
 */
#include "app/command_line/camera_argument.h"

#include <gtest/gtest.h>

namespace {

// Truncation, not rounding: 1.9 becomes 1 and -0.5 becomes 0; exponent forms are read as numbers.
TEST(ParseCameraArgument, TruncatesEachValueTowardZero) {
    const struct {
        const char* text;
        CameraValues expected;
    } cases[] = {
        {"0,0,6,0,0", {0, 0, 6, 0, 0}},
        {"1.9,-1.9,0.999,-0.5,3", {1, -1, 0, 0, 3}},
        {"1200,-2400,4.801,-24,48", {1200, -2400, 4, -24, 48}},
        {"1e3,-2.5e1,6,0,0", {1000, -25, 6, 0, 0}},
        {"-2147483648,2147483520,0,0,0", {-2147483648, 2147483520, 0, 0, 0}},
        // In range, but rounded to 2^31 as a float: the end of the range,
        // as the window truncates it.
        {"2147483584,2147483647,-2147483648.9,2147483647.9,0", {2147483647, 2147483647, -2147483648, 2147483647, 0}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto values = command_line::ParseCameraArgument(c.text, &error);
        ASSERT_TRUE(values) << c.text << ": " << error;
        EXPECT_EQ(values->rotY, c.expected.rotY) << c.text;
        EXPECT_EQ(values->rotX, c.expected.rotX) << c.text;
        EXPECT_EQ(values->zoom, c.expected.zoom) << c.text;
        EXPECT_EQ(values->panX, c.expected.panX) << c.text;
        EXPECT_EQ(values->panY, c.expected.panY) << c.text;
    }
}

// Refused forms include wrong counts, empty or trailing fields, letters, non-finite values, a
// leading space and values past the int range; each must also fill in the error.
TEST(ParseCameraArgument, RefusesWhatIsNotFiveFiniteNumbersInRange) {
    const char* const cases[] = {
        "",           "0,0,6,0",       "0,0,6,0,0,0", "0,0,,0,0",     "a,0,6,0,0",          "0,0,6,0,0,",
        "1x,0,6,0,0", "nan,0,6,0,0",   "0,inf,6,0,0", "0,0,1e40,0,0", "0,0,6,0,2147483648", "0,0,6,-2147483904,0",
        " 1,0,6,0,0", "0,0,6,0,1e400",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(command_line::ParseCameraArgument(text, &error)) << '"' << text << '"';
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
