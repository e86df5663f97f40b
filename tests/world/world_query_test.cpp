// What a ray meets in a level of known placements, and what the
// placements keep of their records.
#include <gtest/gtest.h>

#include <optional>

#include "placed_level.h"
#include "world/lone_static.h"
#include "world/texture_use.h"
#include "world/world_query.h"
#include "world_level.h"

namespace {

using namespace placed_level;

class PlacedWorld : public ::testing::Test {
protected:
    // Decodes the level once for the whole suite and keeps the raw pointer in a static, so every
    // test of the suite reads the same decoded world; TearDownTestSuite frees it and sets it back
    // to null.
    static void SetUpTestSuite() { decoded = world_level::Decode(Description()).release(); }
    static void TearDownTestSuite() {
        delete decoded;
        decoded = nullptr;
    }
    static const world::World& TheWorld() { return decoded->world; }
    static world_level::Decoded* decoded;
};
world_level::Decoded* PlacedWorld::decoded = nullptr;

TEST_F(PlacedWorld, PlacementsKeepTheirRecordsAndTheirOwners) {
    const world::World& world = TheWorld();
    // The message after << is only built when the expectation fails, that is when the list is not
    // empty, so front() is never called on an empty list.
    EXPECT_TRUE(decoded->problems.empty()) << decoded->problems.front();
    ASSERT_EQ(world.statics.size(), 1u);
    EXPECT_EQ(world.statics[0].room, 0u);
    EXPECT_EQ(world.statics[0].indexInRoom, 0u);
    EXPECT_EQ(world.statics[0].colourWord, level_writer::Colour15(31, 31, 31));
    ASSERT_EQ(world.items.size(), 1u);
    const world::ItemPlacement& item = world.items[0];
    EXPECT_EQ(item.angle, kItemAngle);
    EXPECT_EQ(item.light, kItemLight);
    EXPECT_EQ(item.parameter, kItemParameter);
    EXPECT_EQ(item.flags, kItemFlags);
    // The pose index is signed and is checked before it is cast to an unsigned index into poses,
    // so a negative value stops the test instead of indexing far out of range.
    ASSERT_GE(item.pose, 0);
    const world::MoveablePose& pose = world.poses[static_cast<std::size_t>(item.pose)];
    ASSERT_EQ(pose.meshes.size(), 2u);
    EXPECT_EQ(pose.meshes[0].part, 0u);
    EXPECT_EQ(pose.meshes[1].part, 1u);
}

// One ray and what it should meet; an empty kind means no hit, and then index, part and y are not
// compared.
struct RayCase {
    const char* what;
    world::Vec3 origin, direction;
    std::optional<world::HitKind> kind;  // nothing: the ray meets nothing
    std::uint32_t index;
    std::uint16_t part;
    float y;  // where it meets
};

TEST_F(PlacedWorld, RaysMeetTheNearestFaceTheyCanSee) {
    const world::Vec3 down{0, 1, 0}, up{0, -1, 0};
    // The ray "down" runs along +y, so heights above the floor are negative: the plates' tops lie
    // at -kPlateHeight and the item's raised part a further kPartRise higher.
    const float plate = -kPlateHeight, raised = -kPlateHeight - kPartRise;
    const RayCase cases[] = {
        {"down onto the item's raised part", {kItemX, -2000, kItemZ}, down, world::HitKind::Item, 0, 1, raised},
        {"down from between the parts onto the first",
         {kItemX + 50, -300, kItemZ - 50},
         down,
         world::HitKind::Item,
         0,
         0,
         plate},
        {"down onto the static", {kStaticX + 90, -2000, kStaticZ - 90}, down, world::HitKind::Static, 0, 0, plate},
        {"down onto the floor beside them", {2048, -2000, 512}, down, world::HitKind::Room, 0, 0, 0},
        {"slanted onto the floor", {1000, -1000, 3000}, {1, 1, 0}, world::HitKind::Room, 0, 0, 0},
        {"up at the floor's back", {2048, 1000, 512}, up, std::nullopt, 0, 0, 0},
        {"up at the item's backs", {kItemX, 1000, kItemZ}, up, std::nullopt, 0, 0, 0},
        {"away from everything", {2048, -2000, 512}, up, std::nullopt, 0, 0, 0},
        {"past the plates' edge", {kItemX + kPlateHalf + 5, -2000, kItemZ}, down, world::HitKind::Room, 0, 0, 0},
    };
    // A trace names each case in any failure; room is expected to be 0 for every hit, as the level
    // is one room.
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<world::RayHit> hit = world::CastRay(TheWorld(), c.origin, c.direction, false);
        // An ASSERT in the loop ends the whole test on the first case whose hit or miss is wrong,
        // so later cases go unchecked.
        ASSERT_EQ(hit.has_value(), c.kind.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->kind, *c.kind);
        EXPECT_EQ(hit->index, c.index);
        EXPECT_EQ(hit->part, c.part);
        EXPECT_EQ(hit->room, 0u);
        EXPECT_NEAR(hit->point.y, c.y, 0.01f);
    }
}

TEST_F(PlacedWorld, AStaticMeshStandsAloneAtTheOriginAndOneOutOfRangeHasNone) {
    ProblemList problems;
    // Builds a separate world from the decoded level holding only static mesh 0, placed at the
    // origin.
    const world::World alone = world::DecodeLoneStatic(*decoded->level, 0, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(alone.statics.size(), 1u);
    EXPECT_EQ(alone.statics[0].staticMesh, 0u);
    // at() throws if the static's mesh index lies outside meshes, which fails the test rather than
    // reading past the end.
    EXPECT_EQ(alone.meshes.at(alone.statics[0].mesh).faces.size(), 1u);
    // A ray from straight above the origin meets the lone static's plate at its top, the same
    // height as in the placed world.
    const std::optional<world::RayHit> hit = world::CastRay(alone, {0, -1000, 0}, {0, 1, 0}, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->kind, world::HitKind::Static);
    EXPECT_NEAR(hit->point.y, -kPlateHeight, 0.01f);

    // The problem list is reused here and its contents after this call are not checked; only the
    // empty statics are.
    EXPECT_TRUE(world::DecodeLoneStatic(*decoded->level, 1, problems).statics.empty());
}

TEST_F(PlacedWorld, RoomAtFindsTheRoomOfAPointOnItsFloor) {
    // (2048, 0, 2048) lies on room 0's floor, while x 5000 lies outside every room of this level.
    EXPECT_EQ(world::RoomAt(TheWorld(), {2048, 0, 2048}, false), std::optional<std::uint32_t>(0));
    EXPECT_FALSE(world::RoomAt(TheWorld(), {5000, 0, 2048}, false));
}

}  // namespace

namespace {

TEST(TextureUse, FacesCountedByTextureAndTexturesFoundByTexel) {
    // Decodes its own copy of the level rather than using the fixture's.
    const auto decoded = world_level::Decode(world_level::Description());
    const world::World& world = decoded->world;
    const std::vector<std::size_t> faces = world::FacesByTexture(world);
    // FacesByTexture gives one count per object texture, indexed by texture.
    ASSERT_EQ(faces.size(), world.textures.size());
    std::size_t total = 0, expected = 0;
    for (std::size_t count : faces) total += count;
    for (const world::WorldRoom& room : world.rooms) expected += room.faces.size();
    for (const world::WorldMesh& mesh : world.meshes) expected += mesh.faces.size();
    // The counts summed over all textures must equal the faces of all rooms and meshes together,
    // so no face falls outside the texture counts.
    EXPECT_EQ(total, expected) << "every face names an object texture that exists";
    // Object textures 0 and 2 cover all of page 0, 1 and 3 all of page 1.
    EXPECT_EQ(world::TexturesAt(world.textures, 0, 10, 200), (std::vector<std::uint32_t>{0, 2}));
    // The texel (255, 0) on page 1 lies in textures 1 and 3, returned in ascending order; page 5
    // holds no texture, so the result is empty.
    EXPECT_EQ(world::TexturesAt(world.textures, 1, 255, 0), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_TRUE(world::TexturesAt(world.textures, 5, 10, 10).empty());
}

}  // namespace
