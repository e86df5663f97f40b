// Measuring: two points taken in turn, the next click beginning anew.
#include <gtest/gtest.h>

#include "level_view/measurement.h"

namespace {

TEST(Measurement, TwoPointsGiveTheDistanceAndTheNextClickBeginsAnew) {
    level_view::Measurement measurement;
    EXPECT_TRUE(measurement.Lines().empty());
    EXPECT_EQ(measurement.Distance(), "");

    // After the first point only a three-line cross is drawn, and no distance is given yet.
    measurement.Take({0, 0, 0});
    EXPECT_TRUE(measurement.Begun());
    EXPECT_EQ(measurement.Lines().size(), 3u) << "a cross marks the first point";
    EXPECT_EQ(measurement.Distance(), "");

    measurement.Take({1536, 0, 0});
    EXPECT_TRUE(measurement.Done());
    ASSERT_EQ(measurement.Lines().size(), 1u);
    EXPECT_FLOAT_EQ(measurement.Lines()[0].to.x, 1536);
    // 1536 / 1024 = 1.5 squares.
    EXPECT_EQ(measurement.Distance(), "1536 units (1.5 squares)");

    // A third Take discards the finished pair and starts again from this point.
    measurement.Take({0, 1024, 0});
    EXPECT_TRUE(measurement.Begun()) << "a third click begins the next measurement";
    measurement.Take({0, 0, 0});
    EXPECT_EQ(measurement.Distance(), "1024 units (1 square)");
    measurement.Take({3, 4, 0});
    measurement.Take({0, 0, 0});
    // The 3-4-5 triangle gives 5 units, which shows as 0 squares (5 / 1024).
    EXPECT_EQ(measurement.Distance(), "5 units (0 squares)");

    measurement.Clear();
    EXPECT_FALSE(measurement.Begun());
    EXPECT_FALSE(measurement.Done());
}

}  // namespace
