// Object mode's framing: a moveable shown alone is framed by the whole
// extent of its clip, so at every tick every corner of its posed box lies
// inside the picture, whatever the picture's shape.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "animated_level.h"
#include "sample_level.h"
#include "view_test_level.h"
#include "world/animation_decoder.h"
#include "world/animation_extent.h"
#include "world/animation_pose.h"
#include "world_render/camera_moves.h"
#include "world_render/prepared_level.h"

namespace {

// Whether `point` projects inside the picture of `camera`, in front of it.
bool InPicture(const world_render::ViewCamera& camera, const world::Vec3& point, int width, int height) {
    const world_render::Matrix4 m = world_render::ViewProjection(camera, width, height);
    std::array<float, 4> clip{};
    const float in[4] = {point.x, point.y, point.z, 1.0f};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) clip[static_cast<std::size_t>(row)] += m[col * 4 + row] * in[col];
    const float w = clip[3];
    return w > 0 && clip[0] >= -w && clip[0] <= w && clip[1] >= -w && clip[1] <= w;
}

std::array<world::Vec3, 8> Corners(const world::Bounds& box) {
    std::array<world::Vec3, 8> corners;
    for (int c = 0; c < 8; ++c)
        corners[static_cast<std::size_t>(c)] = world::Vec3{
            (c & 1) ? box.max.x : box.min.x, (c & 2) ? box.max.y : box.min.y, (c & 4) ? box.max.z : box.min.z};
    return corners;
}

// What object mode does with a moveable chosen and a clip played: the
// starting turn, the clip's extent framed with margins.
world_render::ViewCamera ObjectModeCamera(const world::World& world, const world::MoveableAnimations& animations,
                                          std::size_t clip, float aspect) {
    world_render::ViewCamera camera = world_render::StartingCamera(world.bounds, aspect);
    world::PoseScratch scratch;
    world_render::FrameWithMargins(camera, world::ClipExtent(world, world.items.at(0), animations, clip, scratch),
                                   aspect);
    return camera;
}

// The number of posed corners, over every tick of the clip, outside the
// picture of `camera`.
int CornersOutside(const world::World& world, const world::MoveableAnimations& animations, std::size_t clip,
                   const world_render::ViewCamera& camera, int width, int height) {
    world::PoseScratch scratch;
    std::vector<world::Affine> pose;
    int outside = 0;
    for (std::uint32_t tick = 0; tick <= animations.clips[clip].LastTick(); ++tick) {
        world::PoseAtTick(animations, clip, static_cast<float>(tick), scratch, pose);
        const world::Bounds box = world::PosedItemBounds(world, world.items.at(0), pose);
        EXPECT_FALSE(box.empty());
        for (const world::Vec3& corner : Corners(box))
            if (!InPicture(camera, corner, width, height)) ++outside;
    }
    return outside;
}

TEST(ObjectFraming, EveryTicksCornersStayInThePicture) {
    struct Case {
        const char* name;
        level_writer::Level level;
    };
    const Case cases[] = {{"the sample", BuildSampleLevel()},
                          {"the two-part test object", animated_level::Description()}};
    const std::pair<int, int> pictures[] = {{800, 600}, {1280, 400}, {300, 900}};
    int clipsFramed = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto loaded = view_test::Load(k.level);
        for (std::size_t moveable = 0; moveable < loaded->level->moveables.size(); ++moveable) {
            const world::MoveableAnimations animations = world::DecodeAnimations(*loaded->level, moveable);
            if (animations.clips.empty()) continue;
            world::LevelPart part;
            part.kind = world::LevelPart::Kind::Moveable;
            part.index = moveable;
            const world_render::PreparedLevel alone = world_render::PrepareLevel(*loaded->level, part);
            if (alone.world.items.empty()) continue;
            for (std::size_t clip = 0; clip < animations.clips.size(); ++clip) {
                for (const auto& [width, height] : pictures) {
                    SCOPED_TRACE("moveable " + std::to_string(moveable) + ", clip " + std::to_string(clip) + ", " +
                                 std::to_string(width) + " x " + std::to_string(height));
                    const float aspect = static_cast<float>(width) / static_cast<float>(height);
                    const world_render::ViewCamera camera = ObjectModeCamera(alone.world, animations, clip, aspect);
                    EXPECT_EQ(CornersOutside(alone.world, animations, clip, camera, width, height), 0);
                }
                ++clipsFramed;
            }
        }
    }
    // Both levels' animated moveables were met.
    EXPECT_GE(clipsFramed, 4);
}

// The fault this framing mends: the resting pose framed tightly lets the
// two-part object's swinging arm leave the picture during its clip.
TEST(ObjectFraming, TheRestingPoseFramedTightlyLosesTheArm) {
    const auto loaded = view_test::Load(animated_level::Description());
    const world::MoveableAnimations animations = world::DecodeAnimations(*loaded->level, 0);
    world::LevelPart part;
    part.kind = world::LevelPart::Kind::Moveable;
    const world_render::PreparedLevel alone = world_render::PrepareLevel(*loaded->level, part);
    const world_render::ViewCamera camera = world_render::StartingCamera(alone.world.bounds, 800.0f / 600.0f);
    EXPECT_GT(CornersOutside(alone.world, animations, 0, camera, 800, 600), 0);
}

}  // namespace
