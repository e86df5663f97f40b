// Frames too heavy to draw whole, drawn offscreen: a room of screen-filling
// rectangles and statics of a screen-filling mesh are drawn in part, what
// fits showing; a frame drawn in slices is the one drawn at once; and the
// sample level's rooms draw whole from anywhere, far below the bound.
#include <gtest/gtest.h>

#include <vector>

#include "overdraw_level.h"
#include "sample_level.h"
#include "view_test_level.h"

namespace view_test {
namespace {

using level_writer::MeshVertex;

class HeavyFrameView : public ViewPixels {
protected:
    // The frame drawn last, drawn again in slices of `sliceWork` onto the
    // view's surface (still bound from the last Draw); its picture.
    world_render::WorldPicture DrawnInSlices(double sliceWork, int* slices) {
        world_render::WorldRenderer& renderer = view->Renderer();
        renderer.BeginFrame(camera, kWidth, kHeight, world_render::ViewState{});
        *slices = 0;
        while (!renderer.Frame().Finished() && *slices < 100000) {
            renderer.DrawSlice(sliceWork);
            ++*slices;
        }
        return view->Picture();
    }
};

constexpr double kFilling = world_render::kFaceWork + world_render::kPictureWork;

TEST_F(HeavyFrameView, ARoomOfScreenFillingRectanglesIsDrawnInPartAndShows) {
    Show(overdraw_level::Build(1));
    // From above the middle of its square, 8192 across, which fills the
    // picture.
    Draw({4096, -6000, 4096}, {4096, 0, 4096.5f});
    const world_render::BoundedFrame& frame = view->Renderer().Frame();
    EXPECT_TRUE(frame.Exhausted());
    EXPECT_EQ(frame.FacesInSight(), static_cast<std::uint64_t>(overdraw_level::kRectanglesPerRoom));
    const auto fit = static_cast<std::uint64_t>(world_render::kFrameWorkLimit / kFilling);
    EXPECT_EQ(frame.FacesDrawn(), fit);
    EXPECT_EQ(view->LastCounts().triangles, 2 * fit);
    const Colour middle = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(middle, Colour{0, 255, 0})) << middle.r << ", " << middle.g << ", " << middle.b;

    // A tenth of the bound a slice: ten slices of whole rectangles, and one
    // of those left.
    const auto perSlice = static_cast<std::uint64_t>(world_render::kFrameWorkLimit / 10 / kFilling);
    int slices = 0;
    const world_render::WorldPicture sliced = DrawnInSlices(world_render::kFrameWorkLimit / 10, &slices);
    EXPECT_EQ(static_cast<std::uint64_t>(slices), (fit + perSlice - 1) / perSlice);
    EXPECT_EQ(sliced.pixels, picture.pixels);
}

// Four statics of one mesh of 3,000 screen-filling squares, each higher
// (nearer the eye above) than the one before and lit in its own colour:
// the frame takes the first static whole and the second in part, so the
// second's colour shows and no later one's.
TEST_F(HeavyFrameView, StaticsOfAScreenFillingMeshAreDrawnInPartInTheirOrder) {
    constexpr int kSquares = 3000;
    static_assert(kSquares + 5 < world_render::kFrameWorkLimit / kFilling &&
                  2 * kSquares + 5 > world_render::kFrameWorkLimit / kFilling);
    level_writer::Level level = PagedLevel();
    BoxRoomPlan plan;
    plan.height = 4096;
    plan.textures = {kRed, -1, kWhite, kWhite, kWhite, kWhite};
    level_writer::RoomGeometry room = BoxRoom(plan);
    level_writer::Mesh squares;
    // Clockwise seen from above.
    squares.vertices = {{-3000, 0, 3000}, {3000, 0, 3000}, {3000, 0, -3000}, {-3000, 0, -3000}};
    squares.normals.assign(4, MeshVertex{0, -16384, 0});
    squares.rectangles.assign(kSquares, level_writer::MeshRectangle{{0, 1, 2, 3}, kWhite, 0});
    level.meshes = {squares};
    level.staticMeshes = {level_writer::StaticMeshRecord(5, 0, {}, {})};
    const std::uint16_t colours[] = {level_writer::Colour15(31, 0, 0), level_writer::Colour15(0, 31, 0),
                                     level_writer::Colour15(0, 0, 31), level_writer::Colour15(31, 31, 0)};
    for (int s = 0; s < 4; ++s) room.statics.push_back({1024, -100 - 100 * s, 1024, 0, colours[s], 0, 5});
    level.rooms = {level_writer::MakeRoom(room)};
    Show(level);
    ASSERT_TRUE(loaded->prepared.problems.empty()) << loaded->prepared.problems.Lines().front();
    Draw({1024, -3000, 1024}, {1024, 0, 1024.5f});

    const world_render::BoundedFrame& frame = view->Renderer().Frame();
    EXPECT_TRUE(frame.Exhausted());
    EXPECT_EQ(frame.FacesInSight(), 5u + 4u * kSquares);  // the room's five faces and the statics'
    const Colour middle = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(middle, Colour{0, 255, 0}, 40)) << middle.r << ", " << middle.g << ", " << middle.b;

    // Slices that begin and end inside an instance, and take whole ones.
    for (const double sliceWork : {700 * kFilling, 2500 * kFilling}) {
        int slices = 0;
        const world_render::WorldPicture sliced = DrawnInSlices(sliceWork, &slices);
        EXPECT_GT(slices, 1);
        EXPECT_EQ(sliced.pixels, picture.pixels) << sliceWork;
    }
}

// A real level's rooms from their middles and from the start: every face
// in sight drawn, with the estimate far below the bound.
TEST_F(HeavyFrameView, TheSampleLevelDrawsWholeFromAnywhere) {
    Show(BuildSampleLevel());
    const auto check = [&](const char* where) {
        const world_render::BoundedFrame& frame = view->Renderer().Frame();
        EXPECT_FALSE(frame.Exhausted()) << where;
        EXPECT_EQ(frame.FacesDrawn(), frame.FacesInSight()) << where;
        EXPECT_GT(frame.FacesDrawn(), 0u) << where;
        EXPECT_LT(frame.Spent(), world_render::kFrameWorkLimit / 20) << where;
    };
    const world::Bounds& whole = view->Renderer().WorldBounds();
    const world_render::ViewCamera start =
        world_render::StartingCamera(whole, static_cast<float>(kWidth) / kHeight, 1.0f);
    std::string error;
    ASSERT_TRUE(view->Draw(start, kWidth, kHeight, world_render::ViewState{}, &error)) << error;
    check("from the start");
    ASSERT_FALSE(loaded->prepared.world.rooms.empty());
    for (const world::WorldRoom& room : loaded->prepared.world.rooms) {
        const world::Vec3 middle{(room.bounds.min.x + room.bounds.max.x) / 2,
                                 (room.bounds.min.y + room.bounds.max.y) / 2,
                                 (room.bounds.min.z + room.bounds.max.z) / 2};
        for (const world::Vec3& toward : {world::Vec3{1, 0, 0}, world::Vec3{0, 0, 1}, world::Vec3{-1, 0.5f, -1}}) {
            Draw(middle, world::Vec3{middle.x + toward.x, middle.y + toward.y, middle.z + toward.z});
            check("from a room's middle");
        }
    }
}

}  // namespace
}  // namespace view_test
