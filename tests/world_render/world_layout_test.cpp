// The level view's layout: placements past the triangle budget and rooms
// and meshes past the buffers' size are left out, listed once, and what is
// laid out is written in full; alpha-tested faces with nothing to see
// through are laid out with the opaque ones.
#include <gtest/gtest.h>

#include "view_test_level.h"
#include "world/page_set.h"
#include "world_render/world_layout.h"

namespace view_test {
namespace {

// `rooms` box rooms, each with `plates` placements of a plate: one
// rectangle of four vertices, static mesh 5.
level_writer::Level PlatedLevel(int rooms, int plates) {
    level_writer::Level level = PagedLevel();
    level_writer::Mesh plate;
    plate.vertices = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    plate.rectangles = {{{0, 1, 2, 3}, kBlue, 0}};
    level.meshes = {plate};
    level.staticMeshes = {level_writer::StaticMeshRecord(5, 0, {}, {})};
    level_writer::RoomGeometry room = BoxRoom(BoxRoomPlan{});
    for (int k = 0; k < plates; ++k) room.statics.push_back({100 * k, 0, 0, 0, level_writer::kWhite15, 0, 5});
    level.rooms.assign(static_cast<std::size_t>(rooms), level_writer::MakeRoom(room));
    return level;
}

TEST(WorldLayout, PlacementsPastTheBudgetAreLeftOutAndListedOnce) {
    const auto loaded = Load(PlatedLevel(1, 10));
    ASSERT_EQ(loaded->prepared.world.statics.size(), 10u);

    ProblemList problems;
    const world_render::WorldLayout layout =
        world_render::PlanWorld(loaded->prepared.world, problems, 7);  // three plates of two triangles
    EXPECT_EQ(layout.placed.size(), 3u);
    EXPECT_EQ(layout.placedTriangles, 6u);
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_EQ(problems.Count(world_render::problem::kPlacedBudgetSpent), 1u);

    // The room's six faces of four vertices each and the plate's one face
    // and four vertices, once.
    world_render::WorldLayout written = layout;
    ASSERT_EQ(written.faces, 7u);
    ASSERT_EQ(written.vertices, 28u);
    constexpr std::uint32_t kUntouched = 0xABCDABCD;
    std::vector<world_render::WorldVertex> vertices(written.vertices + 1,
                                                    world_render::WorldVertex{0, 0, 0, kUntouched});
    std::vector<world_render::FaceRecord> faces(
        written.faces + 1,
        world_render::FaceRecord{{kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}});
    world_render::WriteWorld(loaded->prepared.world, written, vertices.data(), faces.data());
    // Everything laid out is written, nothing past it.
    EXPECT_EQ(vertices.back().light, kUntouched);
    EXPECT_EQ(faces.back().words[5], kUntouched);
    for (std::size_t i = 0; i < written.vertices; ++i) EXPECT_NE(vertices[i].light, kUntouched) << i;
    for (std::size_t i = 0; i < written.faces; ++i) EXPECT_NE(faces[i].words[5], kUntouched) << i;
    EXPECT_EQ(written.roomTriangles, 12u);
    // The plate's face names the plate's vertices, after the room's.
    const world_render::OwnerStorage& plateStorage = written.meshStorage[0];
    ASSERT_TRUE(plateStorage.stored);
    EXPECT_EQ(plateStorage.vertexFirst, 24u);
    const world_render::FaceRun& plateRun = written.meshRuns[0][static_cast<int>(world_render::FacePass::Opaque)][0];
    ASSERT_EQ(plateRun.count, 1u);
    EXPECT_EQ(faces[plateRun.first].words[5], 24u);
    EXPECT_EQ(vertices[24 + 2].x, 100.0f);
    EXPECT_EQ(vertices[24 + 2].z, 100.0f);
}

// A buffer too small for everything: the rooms and meshes past it are left
// out, listed once, and so are the placements of a mesh left out.
TEST(WorldLayout, RoomsAndMeshesPastTheBufferSizeAreLeftOutAndListedOnce) {
    const auto loaded = Load(PlatedLevel(2, 1));
    ASSERT_EQ(loaded->prepared.world.statics.size(), 2u);

    // A room of 24 vertices and six faces: one room fits in 30 vertex
    // records' bytes, two do not; the plate would, but comes after.
    ProblemList problems;
    world_render::WorldLayout layout =
        world_render::PlanWorld(loaded->prepared.world, problems, world_render::kDefaultPlacedTriangles,
                                30 * sizeof(world_render::WorldVertex));
    EXPECT_TRUE(layout.roomStorage[0].stored);
    EXPECT_FALSE(layout.roomStorage[1].stored);
    EXPECT_FALSE(layout.meshStorage[0].stored);
    EXPECT_TRUE(layout.placed.empty());
    EXPECT_EQ(layout.placedTriangles, 0u);
    EXPECT_EQ(layout.vertices, 24u);
    EXPECT_EQ(layout.faces, 6u);
    EXPECT_EQ(problems.Count(world_render::problem::kBufferFull), 1u);
    ASSERT_EQ(problems.Lines().size(), 1u);

    std::vector<world_render::WorldVertex> vertices(layout.vertices);
    std::vector<world_render::FaceRecord> faces(layout.faces);
    world_render::WriteWorld(loaded->prepared.world, layout, vertices.data(), faces.data());
    EXPECT_EQ(layout.roomTriangles, 12u);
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

    const auto passRectangles = [](const world_render::WorldLayout& layout, world_render::FacePass pass) {
        std::uint32_t rectangles = 0;
        for (const world_render::PassRuns& runs : layout.roomRuns)
            rectangles += runs[static_cast<int>(pass)][static_cast<int>(world_render::FaceShape::Rectangle)].count;
        return rectangles;
    };
    const auto write = [&](const world::PageSet* pages) {
        world_render::WorldLayout layout = world_render::PlanWorld(loaded->prepared.world, ProblemList::Discarded());
        std::vector<world_render::WorldVertex> vertices(layout.vertices);
        std::vector<world_render::FaceRecord> faces(layout.faces);
        world_render::WriteWorld(loaded->prepared.world, layout, vertices.data(), faces.data(), pages);
        return layout;
    };
    const world_render::WorldLayout asStored = write(nullptr);
    EXPECT_EQ(passRectangles(asStored, world_render::FacePass::AlphaTest), 2u);
    const world::PageSet pages = loaded->prepared.pages;
    const world_render::WorldLayout looked = write(&pages);
    EXPECT_EQ(passRectangles(looked, world_render::FacePass::AlphaTest), 1u);
    EXPECT_EQ(passRectangles(looked, world_render::FacePass::Opaque), 1u);
}

}  // namespace
}  // namespace view_test
