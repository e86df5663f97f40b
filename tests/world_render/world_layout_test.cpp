// The level view's layout: placements past the triangle budget are left
// out, listed once, and what is laid out is written in full; alpha-tested
// faces with nothing to see through are laid out with the opaque ones.
#include <gtest/gtest.h>

#include "view_test_level.h"
#include "world_render/page_set.h"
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

    ProblemList problems;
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

// Two alpha-tested walls: the grille's region has clear texels, the red
// region none; with the pages looked at, only the grille stays in the
// alpha-tested pass.
TEST(WorldLayout, AlphaTestedFacesWithoutClearTexelsAreLaidOutAsOpaque) {
    level_writer::Level level = PagedLevel();
    const auto alphaRed = static_cast<std::uint16_t>(level.objectTextures.size());
    level.objectTextures.push_back(RegionTexture(kRed, 1));
    level.objectTextures.push_back(RegionTexture(kGrille, 1));
    BoxRoomPlan plan;
    plan.textures = {alphaRed, -1, alphaRed + 1, -1, -1, -1};
    level.rooms = {level_writer::MakeRoom(BoxRoom(plan))};
    const auto loaded = Load(level);

    const auto passCorners = [](const WorldLayout& layout, FacePass pass) {
        std::uint32_t corners = 0;
        for (const RoomRange& range : layout.roomRanges[static_cast<int>(pass)]) corners += range.corners.count;
        return corners;
    };
    const WorldLayout asStored = PlanWorld(loaded->world);
    EXPECT_EQ(passCorners(asStored, FacePass::AlphaTest), 12u);
    const PageSet pages = ChoosePages(loaded->loaded.level, loaded->world.pageCount, false);
    const WorldLayout looked = PlanWorld(loaded->world, nullptr, kDefaultPlacedTriangles, &pages);
    EXPECT_EQ(passCorners(looked, FacePass::AlphaTest), 6u);
    EXPECT_EQ(passCorners(looked, FacePass::Opaque), 6u);
}

}  // namespace
}  // namespace view_test
