/*
 * Builds the small test level with the level writer and round-trips it through a real file.
 * Description combines textures, a peg mesh, a box room and two floor rooms into three rooms, a
 * static, two moveables and two items; the header's figures and the tests' predictions come from
 * these values. Decode writes the description, optionally damaged, to a temporary file and loads
 * it with the level reader. It then decodes the world, keeping the decode's problems as lines. It
 * throws when the file cannot be loaded or the world fails CheckWorld, so every test works on a
 * world that keeps its guarantees.
 */
#include "world_level.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "level/load_level_file.h"
#include "world/check_world.h"

namespace world_level {
namespace {

using namespace level_writer;

// Every region has the same four corners; only the attribute (blend) and the tile (page) differ
// between object textures.
ObjectTexture Region(std::uint16_t attribute, std::uint16_t tile) {
    ObjectTexture texture;
    texture.attribute = attribute;
    texture.tile = tile;
    texture.corners = {TexCorner{0, 0, 0, 0}, TexCorner{0, 255, 0, 0}, TexCorner{0, 255, 0, 255},
                       TexCorner{0, 0, 0, 255}};
    return texture;
}

// A mesh of one vertex at (0, 0, 100) and one triangle on it.
Mesh Peg() {
    Mesh mesh;
    // Only vertex 0 is placed by the tests; vertices 1 and 2 exist so the triangle has three
    // distinct corners.
    mesh.vertices = {{0, 0, static_cast<std::int16_t>(kPegZ)}, {10, 0, 0}, {0, 10, 0}};
    // Each normal is 16384 along one axis, which the decode reads as length 1.
    mesh.normals = {{0, 0, 16384}, {16384, 0, 0}, {0, 16384, 0}};
    mesh.triangles = {{{0, 1, 2}, 0, 0}};
    return mesh;
}

RoomGeometry BoxRoom() {
    RoomGeometry room;
    room.x = 2048;
    room.z = 1024;
    room.yBottom = 0;
    room.yTop = -1024;
    // Floor corners 0..3, ceiling corners 4..7; each its own colour.
    const std::int16_t xs[4] = {0, 1024, 1024, 0}, zs[4] = {0, 0, 1024, 1024};
    for (int level = 0; level < 2; ++level) {
        for (int k = 0; k < 4; ++k) {
            level_writer::RoomVertex v;
            v.x = xs[k];
            // Level 0 is the floor at y 0 and level 1 the ceiling at -1024, matching yTop;
            // negative y is up.
            v.y = static_cast<std::int16_t>(level == 0 ? 0 : -1024);
            v.z = zs[k];
            // Corner k on level l has colour (31 - 4k, 8k, 16 + 15l). For example, k = 2 on the
            // floor gives (23, 16, 16), and every ceiling corner gets blue 31.
            v.colour = Colour15(31 - 4 * k, 8 * k, 16 + level * 15);
            room.vertices.push_back(v);
        }
    }
    // The floor and two walls use texture 0, the other two walls texture 3. The grille across
    // corners 0, 2, 6, 4 uses texture 1 with the double-sided bit.
    room.rectangles = {{{0, 1, 2, 3}, 0}, {{0, 1, 5, 4}, 0}, {{1, 2, 6, 5}, 3},
                       {{2, 3, 7, 6}, 0}, {{3, 0, 4, 7}, 3}, {{0, 2, 6, 4}, 1 | kDoubleSided}};
    room.triangles = {{{4, 5, 6}, 2}, {{4, 6, 7}, 0}};
    // A rotation of 16384, colour 16 on each channel, and 50, the id given to the only
    // StaticMeshRecord.
    room.statics = {{static_cast<std::int32_t>(kStaticX), 0, static_cast<std::int32_t>(kStaticZ), 16384,
                     Colour15(16, 16, 16), 0, 50}};
    return room;
}

RoomGeometry Floor(std::int32_t x, std::uint16_t alternate, std::uint16_t flags) {
    RoomGeometry room;
    room.x = x;
    room.z = 1024;
    room.vertices = {{0, 0, 0}, {1024, 0, 0}, {1024, 0, 1024}, {0, 0, 1024}};
    room.rectangles = {{{0, 1, 2, 3}, 0}};
    room.alternateRoom = alternate;
    room.flags = flags;
    return room;
}

}  // namespace

Level Description() {
    Level level;
    // Two pages of 256 × 256 pixels at 4 bytes each, all filled with 0x80; the world's pageCount
    // of 2 comes from this size.
    level.tex32.assign(2 * 256 * 256 * 4, 0x80);
    level.objectTextures = {Region(0, 0), Region(1, 1), Region(2, 0), Region(0, 1)};
    // Mesh 0 serves the static; meshes 1 and 2 serve the figure through startingMesh 1 and
    // numMeshes 2.
    level.meshes = {Peg(), Peg(), Peg()};  // the static's, the moveable's two
    // Rooms 1 and 2 share a floor at x 3072. Room 1 is under water and names room 2 as its
    // alternate; room 2 has none.
    level.rooms = {MakeRoom(BoxRoom()), MakeRoom(Floor(3072, 2, kUnderWater)),
                   MakeRoom(Floor(3072, kNoAlternateRoom, 0))};
    level.staticMeshes = {StaticMeshRecord(50, 0, {-10, 10, -10, 0, -10, 110}, {-10, 10, -10, 0, -10, 110})};

    Moveable figure;
    figure.objectId = 7;
    figure.numMeshes = 2;
    figure.startingMesh = 1;
    // One tree entry places the second mesh kArmHeight above the first; it is negated because
    // negative y is up.
    figure.meshTree = AppendMeshTree(level.meshTrees, {{0, 0, -static_cast<std::int32_t>(kArmHeight), 0}});
    Keyframe rest;
    rest.rotations = {KeyframeRotation::Angles(0, 0, 0), KeyframeRotation::About(KeyframeRotation::Axis::X, 1024)};
    AddRestingKeyframe(level, figure, rest);
    Moveable empty;
    empty.objectId = 8;
    // No meshes and no animation, so items of type 8 decode as markers.
    empty.animation = kNoAnimation;
    level.moveables = {figure, empty};

    Item item;
    item.type = 7;
    item.x = static_cast<std::int32_t>(kStaticX);
    item.z = static_cast<std::int32_t>(kStaticZ);
    Item marker;
    marker.type = 8;
    marker.room = 1;
    marker.x = 3584;
    marker.z = 1536;
    // An item's type selects the moveable with that objectId: 7 gives the figure, 8 the empty one.
    level.items = Items({item, marker});
    return level;
}

std::unique_ptr<Decoded> Decode(const Level& description, const Damage& damage) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    const std::string path = testing::TempDir() + "world_test_" + std::to_string(getpid()) + ".tr4";
    WriteFile(path, BuildLevelFile(description, damage));
    auto decoded = std::make_unique<Decoded>();
    decoded->level = std::make_unique<trLevel>();
    const int opened = LoadLevelFile(path.c_str(), decoded->level.get());
    // The file is removed right after loading, before either check below can throw.
    std::remove(path.c_str());
    if (opened != 1) throw std::runtime_error("the written level cannot be opened");

    ProblemList worldProblems;
    // Problems are kept as lines rather than failing here, so tests of damaged levels can inspect
    // them.
    decoded->world = world::DecodeWorld(*decoded->level, worldProblems);
    decoded->problems = worldProblems.Lines();
    // Whatever the file holds, the world keeps its guarantees.
    if (const std::optional<std::string> broken = world::CheckWorld(decoded->world))
        throw std::logic_error("the decoded world breaks a guarantee: " + *broken);
    return decoded;
}

}  // namespace world_level
