// The world decode of damaged levels: what does not resolve is left out
// (or untextured, or a marker) and listed once; the rest decodes. The
// sanitizer build proves nothing is read outside an array.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "level/mesh_problem_kinds.h"
#include "world/world_problems.h"
#include "world_level.h"

namespace {

using level_writer::Counted;
using level_writer::Level;

// Overwrites the 16-bit word at `byte` of a raw array.
void SetWord(Counted& array, std::size_t byte, std::uint16_t value) {
    array.bytes.at(byte) = static_cast<std::uint8_t>(value);
    array.bytes.at(byte + 1) = static_cast<std::uint8_t>(value >> 8);
}

struct Counts {
    std::size_t rooms, faces, statics, items, drawn;
};
const Counts kWhole{3, 10, 1, 2, 1};

Counts CountsOf(const world::World& world) {
    Counts counts{world.rooms.size(), 0, world.statics.size(), world.items.size(), 0};
    for (const world::WorldRoom& room : world.rooms) counts.faces += room.faces.size();
    for (const world::ItemPlacement& item : world.items) counts.drawn += item.pose != world::kMarker ? 1 : 0;
    return counts;
}

// Every room shows in one state at least, and of each pair exactly one
// room shows in each state.
void EveryRoomShows(const world::World& world) {
    for (std::size_t r = 0; r < world.rooms.size(); ++r)
        EXPECT_TRUE(world::RoomShown(world.rooms[r], false) || world::RoomShown(world.rooms[r], true)) << "room " << r;
    for (const world::AlternatePair& pair : world.alternatePairs) {
        for (const bool alternateState : {false, true}) {
            EXPECT_NE(world::RoomShown(world.rooms[pair.room], alternateState),
                      world::RoomShown(world.rooms[pair.alternate], alternateState))
                << pair.room << " and " << pair.alternate;
        }
    }
}

struct DamageCase {
    std::string name;
    std::function<void(Level&)> damage;
    std::string_view kind;  // the one problem expected
    std::string firstCase;
    Counts counts;
    std::function<void(const world::World&)> also;  // may be empty
    // A second kind the same damage shows (listed after the first), or empty.
    std::string_view alsoListed = {};
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Room 0's rectangles are 10 bytes, triangles 8, statics 20; items 24.
std::vector<DamageCase> Cases() {
    return {
        {"RectangleNamesAMissingVertex",
         [](Level& l) { SetWord(l.rooms[0].rectangles, 2 * 10 + 4, 900); },
         world::problem::kRoomFaceVertexMissing,
         "room 0, rectangle 2: vertex 900 of 8",
         {3, 9, 1, 2, 1},
         {}},
        {"TriangleNamesAMissingTexture", [](Level& l) { SetWord(l.rooms[0].triangles, 1 * 8 + 6, 999); },
         world::problem::kRoomFaceTextureMissing, "room 0, triangle 1: texture 999 of 4", kWhole,
         [](const world::World& w) { EXPECT_EQ(world::TextureOf(w, w.rooms[0].faces.back()).page, world::kNoPage); }},
        {"ObjectTextureOnAPagePastThePages", [](Level& l) { l.objectTextures[3].tile = 7; },
         world::problem::kRoomFacePageMissing, "2 times; first: room 0, rectangle 2: page 7 of 2", kWhole,
         [](const world::World& w) { EXPECT_EQ(world::TextureOf(w, w.rooms[0].faces[2]).page, world::kNoPage); }},
        {"StaticNamesNoStaticMesh",
         [](Level& l) { SetWord(l.rooms[0].statics, 18, 51); },
         world::problem::kStaticMeshIdMissing,
         "room 0, static 0: no static mesh with id 51",
         {3, 10, 0, 2, 1},
         {}},
        {"ItemNamesNoMoveable",
         [](Level& l) { SetWord(l.items, 0, 355); },
         world::problem::kItemMoveableMissing,
         "item 0: no moveable of type 355",
         {3, 10, 1, 2, 0},
         {}},
        {"ItemInARoomPastTheEnd",
         [](Level& l) { SetWord(l.items, 24 + 2, 40); },
         world::problem::kItemRoomMissing,
         "item 1: room 40 of 3",
         {3, 10, 1, 1, 1},
         {}},
        {"FramesTooShortForTheMoveable",
         [](Level& l) {
             l.frames.count = 11;  // the header and the first mesh's two words
             l.frames.bytes.resize(22);
         },
         world::problem::kKeyframeShort, "moveable 0: keyframe at word 0 of 11 holds 1 of 2 rotations", kWhole,
         [](const world::World& w) {
             // The second mesh is not turned: its vertex stays ahead on z.
             const world::ItemPlacement& item = w.items[0];
             const world::PosedMesh& arm = w.poses.at(static_cast<std::size_t>(item.pose)).meshes.at(1);
             const world::Vec3 p =
                 world::TransformPoint(item.transform * arm.transform, w.meshes.at(arm.mesh).vertices[0]);
             EXPECT_NEAR(p.y, -world_level::kArmHeight, 1e-2f);
             EXPECT_NEAR(p.z, world_level::kStaticZ + world_level::kPegZ, 1e-2f);
         },
         // The resting keyframe is the first animation's one keyframe.
         world::problem::kAnimationFramesPast},
        {"MeshTreePastItsArray", [](Level& l) { l.moveables[0].meshTree = 1000; }, mesh_problem::kMeshTreeMissing,
         "moveable 0, mesh 1: words 1000 to 1003 of 4", kWhole,
         [](const world::World& w) { EXPECT_EQ(w.poses.at(0).meshes.size(), 2u) << "both meshes still drawn"; }},
        {"AlternateRoomPastTheEnd", [](Level& l) { l.rooms[1].alternateRoom = 3; },
         world::problem::kAlternateRoomMissing, "room 1: alternate 3 of 3", kWhole,
         [](const world::World& w) { EXPECT_TRUE(w.alternatePairs.empty()); }},
        {"RoomIsItsOwnAlternate", [](Level& l) { l.rooms[2].alternateRoom = 2; }, world::problem::kAlternateRoomItself,
         "room 2", kWhole, [](const world::World& w) { EXPECT_EQ(w.alternatePairs.size(), 1u); }},
        {"RoomsNameEachOtherAsAlternates", [](Level& l) { l.rooms[2].alternateRoom = 1; },
         world::problem::kAlternateRoomPaired, "room 2: alternate 1 (room 2 is paired already)", kWhole,
         [](const world::World& w) {
             ASSERT_EQ(w.alternatePairs.size(), 1u);
             EXPECT_EQ(w.alternatePairs[0].room, 1u) << "the first pair in room order";
             EveryRoomShows(w);
         }},
        {"AlternatesInAChain",
         [](Level& l) {
             l.rooms[1].alternateRoom = 0;
             l.rooms[2].alternateRoom = 1;
         },
         world::problem::kAlternateRoomPaired, "room 2: alternate 1 (room 1 is paired already)", kWhole,
         [](const world::World& w) {
             ASSERT_EQ(w.alternatePairs.size(), 1u);
             EXPECT_EQ(w.alternatePairs[0].alternate, 0u);
             EXPECT_TRUE(world::RoomShown(w.rooms[2], false) && world::RoomShown(w.rooms[2], true))
                 << "left without a pair";
             EveryRoomShows(w);
         }},
        {"MeshFaceNamesAMissingVertex", [](Level& l) { l.meshes[0].triangles[0].vertices[1] = 50; },
         mesh_problem::kFaceVertexMissing, "mesh 0, triangle 0: vertex 50 of 3", kWhole,
         [](const world::World& w) { EXPECT_TRUE(w.meshes.at(0).faces.empty()); }},
        {"MeshFaceNamesAMissingTexture", [](Level& l) { l.meshes[1].triangles[0].texture = 77; },
         mesh_problem::kFaceTextureMissing, "mesh 1, triangle 0: texture 77 of 4", kWhole,
         [](const world::World& w) { EXPECT_EQ(w.meshes.at(1).faces.at(0).objectTexture, world::kNoObjectTexture); }},
        {"StaticMeshNamesAMissingMeshPointer",
         [](Level& l) { l.staticMeshes[0].mesh = 40; },
         mesh_problem::kMeshSlotMissing,
         "static mesh 0: pointer 40 of 3",
         {3, 10, 0, 2, 1},
         {}},
        {"MoveableMeshPointerOffTheMeshes",
         // Each mesh is 64 bytes: the moveable's first pointer falls inside mesh 0.
         [](Level& l) {
             l.meshPointers = std::vector<std::uint32_t>{0, 2, 128};
         },
         mesh_problem::kMeshPointerUnresolved, "moveable 0, mesh 0: byte offset 2", kWhole,
         [](const world::World& w) {
             ASSERT_EQ(w.poses.at(0).meshes.size(), 1u) << "only the mesh that resolves";
             EXPECT_EQ(w.poses.at(0).meshes[0].part, 1u);
         }},
        {"MeshWithFewerNormalsThanVertices", [](Level& l) { l.meshes[0].normals.pop_back(); },
         world::problem::kMeshLightingShort, "mesh 0: 2 for 3 vertices", kWhole,
         [](const world::World& w) { EXPECT_TRUE(w.meshes.at(0).normals.empty()); }},
    };
}

class DamagedWorld : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedWorld, TheRestDecodesAndTheProblemIsListedOnce) {
    const DamageCase& c = GetParam();
    Level description = world_level::Description();
    c.damage(description);
    const auto decoded = world_level::Decode(description);

    ASSERT_EQ(decoded->problems.size(), c.alsoListed.empty() ? 1u : 2u) << ::testing::PrintToString(decoded->problems);
    if (!c.alsoListed.empty()) {
        EXPECT_EQ(decoded->problems[1].rfind(c.alsoListed, 0), 0u) << decoded->problems[1];
    }
    const std::string& line = decoded->problems[0];
    EXPECT_EQ(line.rfind(c.kind, 0), 0u) << line;
    EXPECT_NE(line.find(c.firstCase), std::string::npos) << line;

    const Counts counts = CountsOf(decoded->world);
    EXPECT_EQ(counts.rooms, c.counts.rooms);
    EXPECT_EQ(counts.faces, c.counts.faces);
    EXPECT_EQ(counts.statics, c.counts.statics);
    EXPECT_EQ(counts.items, c.counts.items);
    EXPECT_EQ(counts.drawn, c.counts.drawn);
    if (c.also) c.also(decoded->world);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedWorld, ::testing::ValuesIn(Cases()),
                         [](const auto& testInfo) { return testInfo.param.name; });

// A room claiming 65535 x 65535 sectors ends the level data inside itself:
// the rooms still decode, and the grid costs nothing, since the world never
// reads sectors.
TEST(DamagedWorldBlock, AHugeSectorGridLeavesTheRoomsDecoded) {
    Level description = world_level::Description();
    description.rooms[2].numXSectors = 65535;
    description.rooms[2].numZSectors = 65535;
    const auto decoded = world_level::Decode(description);
    const world::World& world = decoded->world;
    ASSERT_EQ(world.rooms.size(), 3u);
    EXPECT_EQ(world.rooms[0].faces.size(), static_cast<std::size_t>(world_level::kRoom0Faces));
    EXPECT_EQ(world.rooms[2].faces.size(), 1u);
    EXPECT_TRUE(world.items.empty()) << "the items lay after the end of the block";
}

// A face names its object texture with a 16-bit word: a level claiming
// more object textures keeps only those a face can name, and the faces
// still find theirs.
TEST(DamagedWorldBlock, ObjectTexturesNoFaceCanNameAreLeftOut) {
    Level description = world_level::Description();
    description.objectTextures.resize(70000, description.objectTextures[3]);
    SetWord(description.rooms[0].triangles, 1 * 8 + 6, 0x7FFF);
    const auto decoded = world_level::Decode(description);
    const world::World& world = decoded->world;
    EXPECT_EQ(world.textures.size(), world::kNameableTextures);
    const world::WorldFace& named = world.rooms[0].faces.back();
    EXPECT_EQ(named.objectTexture, 0x7FFFu);
    EXPECT_EQ(world::TextureOf(world, named).page, 1);
}

// A level of many rooms and meshes decodes in many batches: its problems
// still read as one pass in order would list them (the first case from the
// first room or mesh met, every case counted once; the placements', worked
// out beside the rooms, after the rooms' and before the meshes'), and every
// room and mesh lands in its own place.
TEST(DamagedWorldBatches, ProblemsFarApartComeInOrderWithTheirCounts) {
    constexpr int kExtraRooms = 45;
    constexpr int kFirstExtraMesh = 3;
    constexpr int kStaticLeftOut = 30;
    Level description = world_level::Description();
    for (int k = 0; k < kExtraRooms; ++k) {
        const int room = world_level::kRooms + k;
        level_writer::RoomGeometry floor;
        floor.x = 1024 * room;
        floor.vertices = {{0, 0, 0}, {1024, 0, 0}, {1024, 0, 1024}, {0, 0, 1024}};
        floor.rectangles = {{{0, 1, 2, 3}, 0}};
        // Two statics a room, each of its own static mesh and mesh.
        for (int s = 0; s < 2; ++s) {
            const int mesh = kFirstExtraMesh + 2 * k + s;
            const auto id = static_cast<std::uint16_t>(100 + mesh);
            floor.statics.push_back({floor.x + 512, 0, 512, 0, level_writer::kWhite15, 0, id});
            description.staticMeshes.push_back(level_writer::StaticMeshRecord(
                id, static_cast<std::uint16_t>(mesh), {-10, 10, -10, 0, -10, 110}, {-10, 10, -10, 0, -10, 110}));
            description.meshes.push_back(description.meshes[0]);
        }
        // One room's third static names no static mesh: left out, listed.
        if (k == kStaticLeftOut) floor.statics.push_back({floor.x, 0, 0, 0, level_writer::kWhite15, 0, 4321});
        description.rooms.push_back(level_writer::MakeRoom(floor));
    }
    // Room 0's triangle 1 and rooms far apart name what does not exist.
    SetWord(description.rooms[0].triangles, 1 * 8 + 6, 999);
    SetWord(description.rooms[6].rectangles, 4, 900);
    SetWord(description.rooms[20].rectangles, 8, 998);
    SetWord(description.rooms[44].rectangles, 2, 901);
    SetWord(description.rooms[47].rectangles, 8, 997);
    // Meshes first used early, in the middle and last among the statics.
    for (int mesh : {kFirstExtraMesh + 4, kFirstExtraMesh + 50, kFirstExtraMesh + 2 * kExtraRooms - 1})
        description.meshes[static_cast<std::size_t>(mesh)].normals.pop_back();

    const auto decoded = world_level::Decode(description);
    const std::vector<std::string> expected = {
        std::string(world::problem::kRoomFaceTextureMissing) +
            " (3 times; first: room 0, triangle 1: texture 999 of 4)",
        std::string(world::problem::kRoomFaceVertexMissing) + " (2 times; first: room 6, rectangle 0: vertex 900 of 4)",
        std::string(world::problem::kStaticMeshIdMissing) + " (room " +
            std::to_string(world_level::kRooms + kStaticLeftOut) + ", static 2: no static mesh with id 4321)",
        std::string(world::problem::kMeshLightingShort) + " (3 times; first: mesh 7: 2 for 3 vertices)",
    };
    EXPECT_EQ(decoded->problems, expected);

    const world::World& world = decoded->world;
    ASSERT_EQ(world.rooms.size(), static_cast<std::size_t>(world_level::kRooms + kExtraRooms));
    for (std::size_t r = world_level::kRooms; r < world.rooms.size(); ++r) {
        const bool leftOut = r == 6 || r == 44;
        EXPECT_EQ(world.rooms[r].faces.size(), leftOut ? 0u : 1u) << "room " << r;
        EXPECT_EQ(world.rooms[r].bounds.min.x, 1024.0f * static_cast<float>(r)) << "room " << r;
    }
    EXPECT_EQ(world::TextureOf(world, world.rooms[20].faces.at(0)).page, world::kNoPage);
    ASSERT_EQ(world.statics.size(), static_cast<std::size_t>(1 + 2 * kExtraRooms));
    for (std::size_t s = 1; s < world.statics.size(); ++s) {
        const world::StaticPlacement& placement = world.statics[s];
        EXPECT_EQ(placement.mesh, kFirstExtraMesh + s - 1);
        EXPECT_EQ(world.meshes.at(placement.mesh).vertices.size(), 3u) << "mesh " << placement.mesh;
    }
    EXPECT_TRUE(world.meshes.at(kFirstExtraMesh + 50).normals.empty());
    EXPECT_EQ(world.meshes.at(kFirstExtraMesh + 51).normals.size(), 3u);
}

// Counting what a level places beside the object model: the same rooms,
// statics and items as the whole decode, the meshes not decoded again, so
// a face the object model reports is not met twice, while what the world
// alone checks of a mesh still is.
TEST(DamagedWorldPlacements, CountAsTheWorldAndCheckOnlyWhatTheWorldAloneChecks) {
    Level description = world_level::Description();
    description.meshes[0].triangles[0].vertices[1] = 50;
    description.meshes[1].normals.pop_back();
    const auto decoded = world_level::Decode(description);

    ProblemList problems;
    const world::World placed = world::DecodeWorldPlacements(*decoded->level, problems);
    const Counts whole = CountsOf(decoded->world), counted = CountsOf(placed);
    EXPECT_EQ(counted.rooms, whole.rooms);
    EXPECT_EQ(counted.faces, whole.faces);
    EXPECT_EQ(counted.statics, whole.statics);
    EXPECT_EQ(counted.items, whole.items);
    EXPECT_EQ(counted.drawn, whole.drawn);
    for (const world::WorldMesh& mesh : placed.meshes) EXPECT_TRUE(mesh.faces.empty() && mesh.vertices.empty());

    EXPECT_EQ(problems.Count(mesh_problem::kFaceVertexMissing), 0u);
    EXPECT_EQ(problems.Count(world::problem::kMeshLightingShort), 1u);
    ASSERT_EQ(decoded->problems.size(), 2u) << "the whole decode meets both";
}

}  // namespace
