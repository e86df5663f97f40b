// A moveable posed at a tick of its animation is drawn in that pose: alone
// at the origin (the path --view --moveable takes), and as an item placed
// anew by its part matrices (the path animated items take).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "view_test_level.h"
#include "world/animation_decoder.h"
#include "world/animation_pose.h"
#include "world_render/prepared_level.h"

namespace {

using namespace level_writer;
using view_test::PixelOf;
using view_test::ViewPixels;

// The second mesh's plate lies this far ahead (+z) of its joint, which is
// the first mesh's origin.
constexpr float kReach = 300;
constexpr std::int16_t kHalf = 60;

// A square plate around (0, 0, centreZ) facing up (-y), textured with `region`.
Mesh Plate(std::int16_t centreZ, std::int16_t half, std::uint16_t region) {
    Mesh mesh;
    const auto low = static_cast<std::int16_t>(centreZ - half), high = static_cast<std::int16_t>(centreZ + half);
    const auto left = static_cast<std::int16_t>(-half);
    mesh.vertices = {{left, 0, low}, {half, 0, low}, {half, 0, high}, {left, 0, high}};
    mesh.normals = {{0, -16384, 0}, {0, -16384, 0}, {0, -16384, 0}, {0, -16384, 0}};
    mesh.rectangles = {{{0, 3, 2, 1}, region, 0}};
    return mesh;
}

// Moveable 0: a small blue plate, and hanging off it a red plate kReach
// ahead that turns 90 degrees about Y (from +z to +x) over ticks 0..4.
Level SwingingLevel() {
    Level level = view_test::PagedLevel();
    level.meshes = {Plate(0, 30, view_test::kBlue), Plate(static_cast<std::int16_t>(kReach), kHalf, view_test::kRed)};
    Moveable swing;
    swing.objectId = 5;
    swing.numMeshes = 2;
    swing.meshTree = AppendMeshTree(level.meshTrees, {{0, 0, 0, 0}});
    swing.frameOffset = 0;
    swing.animation = 0;
    using Axis = KeyframeRotation::Axis;
    level_writer::Keyframe from, to;
    from.rotations = {KeyframeRotation::About(Axis::Y, 0), KeyframeRotation::About(Axis::Y, 0)};
    to.rotations = {KeyframeRotation::About(Axis::Y, 0), KeyframeRotation::About(Axis::Y, 1024)};
    level_writer::Animation record;
    record.frameRate = 4;
    record.frameEnd = 4;
    AppendAnimation(level, record, {from, to});
    level.moveables = {swing};
    return level;
}

bool Red(const view_test::Colour& c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}

using PosedMoveableView = ViewPixels;

TEST_F(PosedMoveableView, TheSecondMeshStandsWhereTheTickPutsIt) {
    loaded = view_test::Load(SwingingLevel());
    const world::Vec3 target{150, 0, 150}, eye{150, -1500, -500};
    const world::Vec3 ahead{0, 0, kReach}, aside{kReach, 0, 0};
    const world::Vec3 between{kReach * std::sqrt(0.5f), 0, kReach * std::sqrt(0.5f)};
    const auto redAt = [&](const world::Vec3& point) {
        const auto [x, y] = PixelOf(camera, point, kWidth, kHeight);
        return Red(Pixel(x, y));
    };

    // Alone at the origin, at the first and last ticks.
    for (const float tick : {0.0f, 4.0f}) {
        SCOPED_TRACE(tick);
        world::LevelPart part;
        part.kind = world::LevelPart::Kind::Moveable;
        part.pose = world::AnimationTick{0, tick};
        world_render::PreparedLevel prepared = world_render::PrepareLevel(*loaded->level, part);
        ASSERT_TRUE(prepared.problems.empty()) << ::testing::PrintToString(prepared.problems.Lines());
        view->Upload(prepared.world, prepared.pages, prepared.problems);
        Draw(eye, target);
        EXPECT_EQ(redAt(ahead), tick == 0.0f);
        EXPECT_EQ(redAt(aside), tick == 4.0f);
        EXPECT_FALSE(redAt(between));
    }

    // As an item placed anew by the pose at tick 2: halfway along the arc.
    world::LevelPart part;
    part.kind = world::LevelPart::Kind::Moveable;
    world_render::PreparedLevel prepared = world_render::PrepareLevel(*loaded->level, part);
    view->Upload(prepared.world, prepared.pages, prepared.problems);
    const world::MoveableAnimations animations = world::DecodeAnimations(*loaded->level, 0);
    world::PoseScratch scratch;
    std::vector<world::Affine> pose;
    world::PoseAtTick(animations, 0, 2.0f, scratch, pose);
    const world::ItemPlacement& item = prepared.world.items.at(0);
    std::vector<world::Affine> parts;
    for (const world::Affine& mesh : pose) parts.push_back(item.transform * mesh);
    view->Renderer().PlaceItem(0, parts);
    Draw(eye, target);
    EXPECT_TRUE(redAt(between));
    EXPECT_FALSE(redAt(ahead));
    EXPECT_FALSE(redAt(aside));
}

}  // namespace
