// The camera's glide: its ends, the short way round, and an eased middle.
#include <gtest/gtest.h>

#include <cmath>

#include "level_view/camera_glide.h"

namespace {

TEST(CameraGlide, StartsAndEndsAtTheCamerasAndTurnsTheShortWay) {
    world_render::ViewCamera from, to;
    from.focus = {0, 0, 0};
    from.yaw = 3.0f;
    from.distance = 1000;
    to.focus = {2000, -1000, 4000};
    to.yaw = -3.0f;  // 0.28 radians on the other side of pi
    to.pitch = 0.5f;
    to.distance = 16000;

    // At t = 0 the result is the from camera.
    const auto start = level_view::GlideCamera(from, to, 0);
    EXPECT_FLOAT_EQ(start.focus.x, 0);
    EXPECT_FLOAT_EQ(start.yaw, 3.0f);
    // A t beyond 1 gives the to camera unchanged.
    const auto end = level_view::GlideCamera(from, to, 1.5f);
    EXPECT_FLOAT_EQ(end.focus.z, 4000);
    EXPECT_FLOAT_EQ(end.yaw, -3.0f);
    // A NaN t gives the start camera.
    EXPECT_FLOAT_EQ(level_view::GlideCamera(from, to, NAN).yaw, 3.0f);

    const auto middle = level_view::GlideCamera(from, to, 0.5f);
    // At t = 0.5 the eased focus lies on the linear midpoint: 2000 / 2 = 1000.
    EXPECT_FLOAT_EQ(middle.focus.x, 1000);
    EXPECT_NEAR(std::remainder(middle.yaw - 3.14159265f, 2 * 3.14159265f), 0.0f, 1e-4f) << "through pi, not zero";
    EXPECT_NEAR(middle.distance, 4000, 1) << "halfway by ratio: 1000 * 16^0.5";
    // Pitch moves from 0 to 0.5, which gives 0.25 at the midpoint.
    EXPECT_FLOAT_EQ(middle.pitch, 0.25f);
    const auto early = level_view::GlideCamera(from, to, 0.1f);
    EXPECT_LT(early.focus.x, 200) << "eased: slower than linear at the start";
}

}  // namespace
