// The world of a small written level, checked where it can be predicted.
#include <gtest/gtest.h>

#include <vector>

#include "world/colour15.h"
#include "world/level_part.h"
#include "world_level.h"

namespace {

using world_level::Decode;
using world_level::Description;

// Compares each axis within 0.01, which allows for float rounding after rotations but still
// separates positions a unit apart.
void ExpectNear(const world::Vec3& actual, const world::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.z, expected.z, 1e-2f);
}

// Decodes the level once for the whole suite; every test reads the same shared result and none may
// change it.
class WorldDecode : public ::testing::Test {
protected:
    // release() hands ownership to the raw static pointer, which TearDownTestSuite deletes after
    // the last test.
    static void SetUpTestSuite() { decoded = Decode(Description()).release(); }
    static void TearDownTestSuite() {
        delete decoded;
        // Reset so a later setup of the suite never sees a freed pointer.
        decoded = nullptr;
    }
    static const world::World& TheWorld() { return decoded->world; }

    static world_level::Decoded* decoded;
};
world_level::Decoded* WorldDecode::decoded = nullptr;

TEST_F(WorldDecode, TheWholeLevelDecodesWithoutProblems) {
    EXPECT_TRUE(decoded->problems.empty()) << decoded->problems.front();
    const world::World& world = TheWorld();
    EXPECT_EQ(world.pageCount, 2u);
    ASSERT_EQ(world.rooms.size(), static_cast<std::size_t>(world_level::kRooms));
    EXPECT_EQ(world.rooms[0].faces.size(), static_cast<std::size_t>(world_level::kRoom0Faces));
    EXPECT_EQ(world.statics.size(), 1u);
    EXPECT_EQ(world.items.size(), static_cast<std::size_t>(world_level::kItems));
    // x runs from room 0's origin 2048 to the floor rooms' 3072 + 1024 = 4096. y runs from the
    // ceiling at -1024 to the floors at 0. z runs from 1024 to 1024 + 1024.
    ExpectNear(world.bounds.min, {2048, -1024, 1024});
    ExpectNear(world.bounds.max, {4096, 0, 2048});
}

TEST_F(WorldDecode, RoomVerticesSitAtTheOriginPlusTheirOffsetWithTheirLight) {
    const world::WorldRoom& room = TheWorld().rooms[0];
    ASSERT_EQ(room.vertices.size(), 8u);
    // Floor corner 2: (1024, 0, 1024) from the origin (2048, 1024), colour (23, 16, 16).
    ExpectNear(room.vertices[2].position, {3072, 0, 2048});
    const world::Rgb light = world::Colour15(room.vertices[2].colour);
    // Colour15 divides each 5-bit channel by 31, so the stored 23 becomes 23/31.
    EXPECT_FLOAT_EQ(light.r, 23.0f / 31);
    EXPECT_FLOAT_EQ(light.g, 16.0f / 31);
    EXPECT_FLOAT_EQ(light.b, 16.0f / 31);
    // Ceiling corner 7: y as stored, blue full.
    ExpectNear(room.vertices[7].position, {2048, -1024, 2048});
    // Ceiling corners were written with blue 16 + 15 = 31, the channel's top, which gives exactly
    // 1.0.
    EXPECT_FLOAT_EQ(world::Colour15(room.vertices[7].colour).b, 1.0f);
}

TEST_F(WorldDecode, FacesCarryTheirTextureRegionBlendModeAndSides) {
    const world::World& world = TheWorld();
    const std::vector<world::WorldFace>& faces = world.rooms[0].faces;
    // Rectangles first: the floor, four walls, the grille; then the ceiling.
    const world::WorldFace& wall = faces[2];
    // Face 2 is the wall {1, 2, 6, 5}, written with object texture 3: page 1, opaque.
    EXPECT_EQ(wall.cornerCount, 4);
    EXPECT_EQ(wall.corners, (std::array<std::uint16_t, 4>{1, 2, 6, 5}));
    const world::FaceTexture& wallTexture = world::TextureOf(world, wall);
    EXPECT_EQ(wallTexture.page, 1);
    EXPECT_EQ(wallTexture.blend, world::BlendMode::Opaque);
    EXPECT_FALSE(wall.doubleSided);
    // These uv values come from the corners Region writes, which are the same for every object
    // texture in the level.
    EXPECT_EQ(wallTexture.uv[2].x, 255);
    EXPECT_EQ(wallTexture.uv[2].y, 255);
    EXPECT_EQ(wallTexture.uv[3].x, 0);

    const world::WorldFace& grille = faces[5];
    EXPECT_TRUE(grille.doubleSided);
    EXPECT_EQ(world::TextureOf(world, grille).blend, world::BlendMode::AlphaTest);
    // The grille was written as 1 | kDoubleSided; decoding keeps only 1 as the index and moves the
    // flag into doubleSided.
    EXPECT_EQ(grille.objectTexture, 1u) << "the double-sided bit is not part of the index";

    const world::WorldFace& ceiling = faces[6];
    EXPECT_EQ(ceiling.cornerCount, 3);
    // A triangle fills the fourth slot by repeating its last corner, so {4, 5, 6} becomes {4, 5,
    // 6, 6}. It uses object texture 2: page 0, additive.
    EXPECT_EQ(ceiling.corners, (std::array<std::uint16_t, 4>{4, 5, 6, 6}));
    EXPECT_EQ(world::TextureOf(world, ceiling).blend, world::BlendMode::Additive);
    EXPECT_EQ(world::TextureOf(world, ceiling).page, 0);
}

TEST_F(WorldDecode, AStaticTurnedBy16384LandsWherePredicted) {
    const world::World& world = TheWorld();
    ASSERT_EQ(world.statics.size(), 1u);
    const world::StaticPlacement& placed = world.statics[0];
    EXPECT_EQ(placed.room, 0u);
    const world::WorldMesh& mesh = world.meshes.at(placed.mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    // (0, 0, 100) turned a quarter about Y faces +x.
    ExpectNear(world::TransformPoint(placed.transform, mesh.vertices[0]),
               {world_level::kStaticX + world_level::kPegZ, 0, world_level::kStaticZ});
    // The static was written with Colour15(16, 16, 16), so red is 16/31.
    EXPECT_NEAR(placed.colour.r, 16.0f / 31, 1e-6f);
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    // Peg's first normal is stored as (0, 0, 16384); the decode gives it unit length along z.
    ExpectNear(mesh.normals[0], {0, 0, 1});
}

TEST_F(WorldDecode, AnItemIsPosedInItsRestingKeyframe) {
    const world::World& world = TheWorld();
    const world::ItemPlacement& item = world.items[0];
    EXPECT_EQ(item.moveable, 0);
    // kMarker marks an item with no pose; the ASSERT stops the test before `.at` is given a
    // negative index cast to size_t.
    ASSERT_NE(item.pose, world::kMarker);
    const world::MoveablePose& pose = world.poses.at(static_cast<std::size_t>(item.pose));
    ASSERT_EQ(pose.meshes.size(), 2u);
    const auto place = [&](const world::PosedMesh& posed) {
        // The item's transform times the mesh's own transform in the pose, applied to that mesh's
        // first vertex, gives its place in the world.
        return world::TransformPoint(item.transform * posed.transform, world.meshes.at(posed.mesh).vertices[0]);
    };
    // The first mesh is not turned: its vertex stays 100 ahead on z.
    ExpectNear(place(pose.meshes[0]), {world_level::kStaticX, 0, world_level::kStaticZ + world_level::kPegZ});
    // The second hangs 200 above it and is turned 90 degrees about X: z becomes -y (up).
    EXPECT_EQ(pose.meshes[1].part, 1);
    // (0, 0, 100) turned about X becomes (0, -100, 0). The tree's offset of -200 on y then gives
    // (2560, -300, 1536).
    ExpectNear(place(pose.meshes[1]),
               {world_level::kStaticX, -world_level::kArmHeight - world_level::kPegZ, world_level::kStaticZ});
}

TEST_F(WorldDecode, AMoveableWithoutMeshesIsAMarker) {
    const world::ItemPlacement& item = TheWorld().items[1];
    EXPECT_EQ(item.moveable, 1);
    // Moveable 1 was written without meshes or animation, so its item gets no pose but keeps its
    // stored position.
    EXPECT_EQ(item.pose, world::kMarker);
    ExpectNear(item.position, {3584, 0, 1536});
}

TEST_F(WorldDecode, AlternateRoomsArePairedAndNeverShownTogether) {
    const world::World& world = TheWorld();
    ASSERT_EQ(world.alternatePairs.size(), 1u);
    EXPECT_EQ(world.alternatePairs[0].room, 1u);
    EXPECT_EQ(world.alternatePairs[0].alternate, 2u);
    // In both states, room 0, which has no alternate, is shown, and exactly one of rooms 1 and 2
    // is shown.
    for (const bool alternateState : {false, true}) {
        EXPECT_TRUE(world::RoomShown(world.rooms[0], alternateState));
        EXPECT_NE(world::RoomShown(world.rooms[1], alternateState), world::RoomShown(world.rooms[2], alternateState));
    }
    // With the alternate state off, the original room 1 is the one shown.
    EXPECT_TRUE(world::RoomShown(world.rooms[1], false));
    EXPECT_TRUE(world.rooms[1].underWater);
    EXPECT_FALSE(world.rooms[2].underWater);
}

// Each part of the level decodes as its own decoder decodes it: the level
// with everything placed, the rooms with nothing, one object alone.
TEST_F(WorldDecode, EachPartDecodesAsItsKindSays) {
    struct Case {
        const char* name;
        world::LevelPart part;
        std::size_t rooms, statics, items, meshesWithFaces;
    };
    // The whole level uses all three Pegs: the static's and the figure's two. A lone moveable
    // brings its two meshes, and a lone static brings one. Each lone part comes with a single
    // room.
    const std::vector<Case> cases = {
        {"the whole level", world::LevelPart::WholeLevel(), world_level::kRooms, 1, world_level::kItems, 3},
        {"the rooms alone", world::LevelPart::RoomsAlone(), world_level::kRooms, 0, 0, 0},
        {"moveable 0 alone", world::LevelPart::LoneMoveable(0), 1, 0, 1, 2},
        {"static mesh 0 alone", world::LevelPart::LoneStatic(0), 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProblemList problems;
        // Decodes again from the shared level into a new world with its own problem list, leaving
        // the fixture's world as it was.
        const world::World world = world::DecodePart(*decoded->level, c.part, problems);
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(world.rooms.size(), c.rooms);
        EXPECT_EQ(world.statics.size(), c.statics);
        EXPECT_EQ(world.items.size(), c.items);
        std::size_t withFaces = 0;
        // Only meshes with at least one face are counted, so the expectation does not depend on
        // meshes a part holds without faces.
        for (const world::WorldMesh& mesh : world.meshes) withFaces += mesh.faces.empty() ? 0 : 1;
        EXPECT_EQ(withFaces, c.meshesWithFaces);
    }
}

}  // namespace
