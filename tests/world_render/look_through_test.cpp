// Looking through a camera of the level: a fixed camera that a trigger
// shows with an item to look at has the item at the picture's middle, and
// a rolled camera turns the picture about it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hidden_records.h"
#include "view_test_level.h"
#include "world/camera_aim.h"
#include "world/hidden_data_decoder.h"
#include "world_render/shot_camera.h"

namespace {

using namespace level_writer;
using view_test::ViewPixels;

constexpr std::int32_t kItemX = 2048, kItemZ = 2048;
constexpr std::int16_t kStripY = -600, kStripHalf = 400, kStripWidth = 60, kTipStart = 300;

// A strip along x facing up: red, its +x tip (from kTipStart) yellow.
Mesh Strip() {
    Mesh mesh;
    const auto y = kStripY, w = kStripWidth;
    const auto left = static_cast<std::int16_t>(-kStripHalf), right = kStripHalf, tip = kTipStart;
    const auto near = static_cast<std::int16_t>(-w);
    mesh.vertices = {{left, y, near}, {tip, y, near}, {tip, y, w}, {left, y, w}, {right, y, near}, {right, y, w}};
    mesh.normals.assign(mesh.vertices.size(), MeshVertex{0, -16384, 0});
    mesh.rectangles = {{{0, 3, 2, 1}, view_test::kRed, 0}, {{1, 2, 5, 4}, view_test::kYellow, 0}};
    return mesh;
}

// A blue-floored room 4096 square; item 0 (the strip) in its middle;
// camera 0 south of it and above, shown by the trigger on square (0, 0)
// with item 0 to look at.
Level LookingLevel() {
    Level level = view_test::PagedLevel();
    view_test::BoxRoomPlan plan;
    plan.width = plan.depth = 4096;
    plan.height = 2048;
    plan.textures = {view_test::kBlue,  view_test::kGreen, view_test::kWhite,
                     view_test::kWhite, view_test::kWhite, view_test::kWhite};
    RoomGeometry room = view_test::BoxRoom(plan);
    Room written = MakeRoom(room);
    std::vector<Sector> sectors(16);
    sectors[0].floorDataIndex = 1;
    written.sectors = Sectors(sectors);
    level.rooms = {written};
    level.floorData = FloorData({0, FloorHeader(4, 0, true), TriggerSetup(0, false, 31),
                                 ActionWord(world::trigger_action::kCamera, 0, false), TimingWord(0, false, false),
                                 ActionWord(world::trigger_action::kLookAt, 0, true)});
    level.cameras = Cameras({{{kItemX, -1600, 300}, 0, 0}});

    level.meshes = {Strip()};
    Moveable strip;
    strip.objectId = 5;
    strip.numMeshes = 1;
    strip.meshTree = AppendMeshTree(level.meshTrees, {});
    Keyframe rest;
    rest.rotations = {KeyframeRotation::Angles(0, 0, 0)};
    AddRestingKeyframe(level, strip, rest);
    level.moveables = {strip};
    Item item;
    item.type = 5;
    item.x = kItemX;
    item.z = kItemZ;
    level.items = Items({item});
    return level;
}

bool Red(const view_test::Colour& c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}
bool Yellow(const view_test::Colour& c) {
    return c.r > c.b + 60 && c.g > c.b + 60;
}

using LookThroughView = ViewPixels;

TEST_F(LookThroughView, AFixedCameraHasTheItemItsTriggerNamesInTheMiddle) {
    Show(LookingLevel());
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
