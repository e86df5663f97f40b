// The level view's camera: what each control does to the picture, checked
// by where points land, and the depth buffer read back into a point.
#include <gtest/gtest.h>

#include <cmath>

#include "view_test_level.h"
#include "world/world_query.h"
#include "world_render/camera_moves.h"

namespace view_test {
namespace {

// Picture size every PixelOf call projects into.
constexpr int kW = 400, kH = 300;

// Pixel of a world point: nothing when it lies behind the near plane.
std::optional<std::array<float, 2>> PixelOf(const world_render::ViewCamera& camera, const world::Vec3& p) {
    // The matrix is column-major: element [column * 4 + row], so clip x sums m[0], m[4], m[8] and
    // m[12]; the clip z row is not needed for a pixel.
    const world_render::Matrix4 m = world_render::ViewProjection(camera, kW, kH);
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Points whose clip w falls below the near plane, including those behind the eye, get no
    // pixel.
    if (w < world_render::kNearPlane) return std::nullopt;
    // Maps x/w in [-1, 1] to [-0.5, kW - 0.5] so pixel centres fall on whole numbers, and flips y
    // so +1 is the top row; x/w = 0 gives 0.5 * 400 - 0.5 = 199.5.
    return std::array<float, 2>{(x / w + 1.0f) * 0.5f * kW - 0.5f, (1.0f - y / w) * 0.5f * kH - 0.5f};
}

// A camera turned off every axis, so the camera tests do not pass only by lucky alignment.
world_render::ViewCamera Turned() {
    world_render::ViewCamera camera;
    camera.focus = {500, -300, 2000};
    camera.yaw = 0.7f;
    camera.pitch = 0.4f;
    camera.distance = 3000;
    return camera;
}

// Both pixels must exist; they must agree to within a twentieth of a pixel.
void ExpectSamePixel(const world_render::ViewCamera& before, const world_render::ViewCamera& after,
                     const world::Vec3& point) {
    const auto a = PixelOf(before, point), b = PixelOf(after, point);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR((*a)[0], (*b)[0], 0.05f);
    EXPECT_NEAR((*a)[1], (*b)[1], 0.05f);
}

TEST(ViewCamera, LookingAlongPlusZPutsPlusXRightAndMinusYUp) {
    const world_render::ViewCamera camera = *world_render::CameraLookingAt({0, 0, 0}, {0, 0, 1000}, 1.0f);
    const auto centre = *PixelOf(camera, {0, 0, 1000});
    const auto east = *PixelOf(camera, {100, 0, 1000});
    const auto above = *PixelOf(camera, {0, -100, 1000});
    // The target lands on the centre column, 199.5 in PixelOf's pixel centres.
    EXPECT_NEAR(centre[0], kW / 2.0f - 0.5f, 1e-3f);
    EXPECT_GT(east[0], centre[0]);
    EXPECT_LT(above[1], centre[1]);
    // With the eye on its target there is no direction to look in, so no camera is returned.
    EXPECT_FALSE(world_render::CameraLookingAt({1, 2, 3}, {1, 2, 3}, 1.0f)) << "eye on the target";
    // Straight down: +x stays on the right.
    const world_render::ViewCamera down = *world_render::CameraLookingAt({0, -1000, 0}, {0, 0, 0}, 1.0f);
    EXPECT_GT((*PixelOf(down, {100, 0, 0}))[0], kW / 2.0f);
}

// A ray through a pixel, taken to the depth the renderer would store,
// comes back as the point seen there.
TEST(ViewCamera, PointAtDepthInvertsTheProjection) {
    const world_render::ViewCamera camera = Turned();
    const world::Vec3 point{800, -150, 2600};
    const auto pixel = *PixelOf(camera, point);
    const world::Vec3 eye = world_render::Eye(camera), forward = world_render::Forward(camera);
    // along is the point's distance along the view axis: the dot product of (point - eye) with
    // forward.
    const float along = (point.x - eye.x) * forward.x + (point.y - eye.y) * forward.y + (point.z - eye.z) * forward.z;
    // The depth passed is kNearPlane / along, which is 1 at the near plane and falls towards 0 far
    // away; pixel coordinates may be fractional.
    const auto back = world_render::PointAtDepth(camera, kW, kH, pixel[0], pixel[1], world_render::kNearPlane / along);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, point.x, 0.5f);
    EXPECT_NEAR(back->y, point.y, 0.5f);
    EXPECT_NEAR(back->z, point.z, 0.5f);
    // A depth of 0 corresponds to infinitely far, the value the buffer is cleared to, so no point
    // comes back.
    EXPECT_FALSE(world_render::PointAtDepth(camera, kW, kH, 10, 10, 0.0f)) << "the cleared depth is no surface";
}

TEST(CameraMoves, ZoomAboutAPointKeepsItsPixel) {
    const world_render::ViewCamera before = Turned();
    const world::Vec3 point{900, -100, 2500};
    world_render::ViewCamera after = before;
    // A factor of 0.5 halves the distance, 3000 to 1500, and the focus must move so that the point
    // keeps its pixel.
    world_render::ZoomAbout(after, point, 0.5f);
    EXPECT_FLOAT_EQ(after.distance, 1500.0f);
    ExpectSamePixel(before, after, point);
}

TEST(CameraMoves, PanMovesTheFocusWithThePointer) {
    const world_render::ViewCamera before = Turned();
    world_render::ViewCamera after = before;
    // Moving the pointer 40 pixels right and 25 up, with the picture height passed along, must
    // shift the old focus's pixel by exactly those amounts.
    world_render::Pan(after, 40, -25, kH);
    const auto was = *PixelOf(before, before.focus), now = *PixelOf(after, before.focus);
    EXPECT_NEAR(now[0] - was[0], 40.0f, 0.05f);
    EXPECT_NEAR(now[1] - was[1], -25.0f, 0.05f);
}

TEST(CameraMoves, FocusOnCentresThePointWithoutTurningOrComingCloser) {
    const world_render::ViewCamera before = Turned();
    const world::Vec3 point{1200, 100, 3000};
    world_render::ViewCamera after = before;
    world_render::FocusOn(after, point);
    // Exact comparison: FocusOn must leave yaw and pitch untouched, not recompute them.
    EXPECT_EQ(after.yaw, before.yaw);
    EXPECT_EQ(after.pitch, before.pitch);
    const auto centre = *PixelOf(after, point);
    EXPECT_NEAR(centre[0], kW / 2.0f - 0.5f, 0.05f);
    EXPECT_NEAR(centre[1], kH / 2.0f - 0.5f, 0.05f);
    // The eye slid across the view: its distance along the view is kept.
    const world::Vec3 a = world_render::Eye(before), b = world_render::Eye(after), f = world_render::Forward(before);
    // The eye's displacement has no part along the old forward direction, so it moved only across
    // the view and came no closer.
    EXPECT_NEAR((b.x - a.x) * f.x + (b.y - a.y) * f.y + (b.z - a.z) * f.z, 0.0f, 0.05f);
}

// For any turn and aspect every corner of the box lands in the picture,
// the box's picture in the middle (even margins) and as large as fits (it
// touches both edges of one axis).
TEST(CameraMoves, FrameBoxFitsEveryCornerInThePictureWithEvenMargins) {
    world::Bounds box;
    box.Add(world::Vec3{-5000, -3000, 1000});
    box.Add(world::Vec3{9000, 500, 20000});
    const struct {
        float yaw, pitch;
    } turns[] = {{0.7f, 0.4f}, {0.6f, 0.55f}, {0.0f, 0.0f}, {2.5f, -0.3f}, {-1.2f, 1.4f}, {3.1f, 0.9f}};
    for (const auto& turn : turns) {
        // Aspects of 4:3, a tall 0.5 and a wide 2.5, all at height kH.
        for (float aspect : {kW / static_cast<float>(kH), 0.5f, 2.5f}) {
            SCOPED_TRACE("yaw " + std::to_string(turn.yaw) + ", pitch " + std::to_string(turn.pitch) + ", aspect " +
                         std::to_string(aspect));
            world_render::ViewCamera camera = Turned();
            camera.yaw = turn.yaw;
            camera.pitch = turn.pitch;
            world_render::FrameBox(camera, box, aspect);
            // The picture width follows the aspect: 0.5 gives 150 pixels and 2.5 gives 750.
            const int width = static_cast<int>(std::lround(kH * aspect));
            const world_render::Matrix4 m = world_render::ViewProjection(camera, width, kH);
            // Lows start at 2 and highs at -2, outside the [-1, 1] range, so the first corner
            // replaces both.
            float lowX = 2, highX = -2, lowY = 2, highY = -2;
            for (int k = 0; k < 8; ++k) {
                // Each bit of k picks min or max on one axis: k = 5 (bits 1 and 4) gives max x,
                // min y and max z.
                const world::Vec3 p{k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y,
                                    k & 4 ? box.max.z : box.min.z};
                const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
                const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
                const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
                // Every corner must lie beyond the near plane, otherwise dividing by w would not
                // give a place in the picture.
                ASSERT_GT(w, world_render::kNearPlane) << "corner " << k;
                lowX = std::min(lowX, x / w);
                highX = std::max(highX, x / w);
                lowY = std::min(lowY, y / w);
                highY = std::max(highY, y / w);
            }
            // Allows 0.0005 past each edge for rounding.
            EXPECT_GE(lowX, -1.0005f);
            EXPECT_LE(highX, 1.0005f);
            EXPECT_GE(lowY, -1.0005f);
            EXPECT_LE(highY, 1.0005f);
            // Even margins mean the extremes are symmetric about 0, e.g. -0.8 and 0.8.
            EXPECT_NEAR(lowX + highX, 0.0f, 0.02f) << "left and right margins";
            EXPECT_NEAR(lowY + highY, 0.0f, 0.02f) << "top and bottom margins";
            // The wider span must reach 1.98 of the 2 available, so the box touches both edges of
            // at least one axis.
            EXPECT_GE(std::max(highX - lowX, highY - lowY), 1.98f) << "as large as fits";
        }
    }
}

TEST(CameraMoves, OrbitStopsAtStraightUpAndDown) {
    world_render::ViewCamera camera = Turned();
    // A pitch change of 10 from 0.4 overshoots straight up and is held at pi / 2; the following
    // -20 is held at -pi / 2.
    world_render::Orbit(camera, 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 1.57079633f);
    world_render::Orbit(camera, 0.0f, -20.0f);
    EXPECT_FLOAT_EQ(camera.pitch, -1.57079633f);
}

using PickingView = ViewPixels;

// The depth the renderer stored at a pixel gives back the point of the
// surface seen there, and the room it lies in.
TEST_F(PickingView, DepthUnderAPixelGivesTheSurfacePointAndItsRoom) {
    // Two box rooms from the same plan, the second shifted 4096 along x.
    level_writer::Level level = PagedLevel();
    BoxRoomPlan first, second;
    second.x = 4096;
    level.rooms = {level_writer::MakeRoom(BoxRoom(first)), level_writer::MakeRoom(BoxRoom(second))};
    Show(level);
    Draw({1024, -512, 1024}, {1024, -512, 2048});
    // The depth the renderer stored at pixel (30, 40); empty would mean nothing was drawn there.
    const auto depth = view->DepthAt(30, 40);
    ASSERT_TRUE(depth);
    const auto point = world_render::PointAtDepth(camera, kWidth, kHeight, 30, 40, *depth);
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->z, 2048.0f, 0.5f) << "on the north wall";
    const world::World& world = loaded->prepared.world;
    EXPECT_EQ(world::RoomAt(world, *point, false), std::optional<std::uint32_t>(0));
    EXPECT_EQ(world::RoomAt(world, {5000, -100, 1000}, false), std::optional<std::uint32_t>(1));
    EXPECT_FALSE(world::RoomAt(world, {3500, -100, 1000}, false)) << "between the rooms";

    // The world's ray through the same pixel meets the same point.
    const std::optional<world::RayHit> hit = world::CastRay(
        world, world_render::Eye(camera), world_render::PixelRay(camera, kWidth, kHeight, 30, 40), false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->kind, world::HitKind::Room);
    EXPECT_EQ(hit->index, 0u);
    // The tolerance of 2 is looser than the 0.5 of the pure projection test, since this point
    // comes back through the stored depth.
    EXPECT_NEAR(hit->point.x, point->x, 2.0f);
    EXPECT_NEAR(hit->point.y, point->y, 2.0f);
    EXPECT_NEAR(hit->point.z, point->z, 2.0f);
}

}  // namespace
}  // namespace view_test
