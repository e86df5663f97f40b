// The level view's layout of a hostile level: placements past the
// triangle budget are left out, listed once, and what is laid out is
// written in full.
#include <gtest/gtest.h>

#include "view_test_level.h"
#include "world_render/world_layout.h"

namespace view_test {
namespace {

TEST(WorldLayout, PlacementsPastTheBudgetAreLeftOutAndListedOnce) {
    level_writer::Level level = PagedLevel();
    level_writer::Mesh plate;
    plate.vertices = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    plate.rectangles = {{{0, 1, 2, 3}, kBlue, 0}};
    level.meshes = {plate};
    level.staticMeshes = {level_writer::StaticMeshRecord(5, 0, {}, {})};
    level_writer::RoomGeometry room = BoxRoom(BoxRoomPlan{});
    for (int k = 0; k < 10; ++k) room.statics.push_back({100 * k, 0, 0, 0, level_writer::kWhite15, 0, 5});
    level.rooms = {level_writer::MakeRoom(room)};
    const auto loaded = Load(level);
    ASSERT_EQ(loaded->world.statics.size(), 10u);

    ModelProblems problems;
    const WorldLayout layout = PlanWorld(loaded->world, &problems, 7);  // three plates of two triangles
    EXPECT_EQ(layout.placed.size(), 3u);
    EXPECT_EQ(layout.placedTriangles, 6u);
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_EQ(problems.Count(world_render_problem::kPlacedBudgetSpent), 1u);

    // The room's six faces and the plate once: 12 + 2 triangles.
    EXPECT_EQ(layout.corners, 14u * 3);
    std::vector<WorldVertex> corners(layout.corners + 1);
    corners.back().layer = 0xABCD;  // past the end: must stay as it is
    WriteCorners(loaded->world, layout, corners.data());
    EXPECT_EQ(corners.back().layer, 0xABCD);
    for (std::size_t i = 0; i < layout.corners; ++i) EXPECT_NE(corners[i].layer, 0xABCD) << i;
}

}  // namespace
}  // namespace view_test
