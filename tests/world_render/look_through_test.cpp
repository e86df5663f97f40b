// Looking through a camera of the level: a fixed camera that a trigger
// shows with an item to look at has the item at the picture's middle, and
// a rolled camera turns the picture about it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "looking_level.h"
#include "view_test_level.h"
#include "world/camera_aim.h"
#include "world/hidden_data_decoder.h"
#include "world_render/shot_camera.h"

namespace {

using view_test::ViewPixels;

bool Red(const view_test::Colour& c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}
bool Yellow(const view_test::Colour& c) {
    return c.r > c.b + 60 && c.g > c.b + 60;
}

using LookThroughView = ViewPixels;

TEST_F(LookThroughView, AFixedCameraHasTheItemItsTriggerNamesInTheMiddle) {
    Show(looking_level::Description());
    const world::HiddenData hidden = world::DecodeHiddenData(*loaded->level);
    const world::CameraAim aim = world::AimOfCamera(loaded->prepared.world, hidden, 0);
    ASSERT_EQ(aim.source, world::AimSource::LookAtItem);

    const auto draw = [&](float roll) {
        world::CameraShot shot = aim.shot;
        shot.roll = roll;
        camera = world_render::ShotCamera(shot);
        std::string error;
        ASSERT_TRUE(view->Draw(camera, kWidth, kHeight, {}, &error)) << error;
        picture = view->Picture();
    };
    // Level: the strip runs across the middle row, its yellow tip to the right.
    draw(0.0f);
    EXPECT_TRUE(Red(Pixel(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(Red(Pixel(kWidth / 2 - 15, kHeight / 2)));
    EXPECT_TRUE(Yellow(Pixel(kWidth / 2 + 22, kHeight / 2)));
    EXPECT_FALSE(Red(Pixel(kWidth / 2, kHeight / 2 - 15)));
    EXPECT_FALSE(Red(Pixel(kWidth / 2, kHeight / 2 + 15)));

    // Rolled a quarter turn, the camera's up leaning to its right: the
    // strip runs down the middle column, its tip at the top.
    draw(base::kPi / 2);
    EXPECT_TRUE(Red(Pixel(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(Red(Pixel(kWidth / 2, kHeight / 2 + 15)));
    EXPECT_TRUE(Yellow(Pixel(kWidth / 2, kHeight / 2 - 22)));
    EXPECT_FALSE(Red(Pixel(kWidth / 2 - 15, kHeight / 2)));
    EXPECT_FALSE(Red(Pixel(kWidth / 2 + 15, kHeight / 2)));
}

}  // namespace
