#include "doorway_level.h"

#include <algorithm>
#include <functional>

#include "hidden_records.h"
#include "room_builder.h"
#include "view_test_level.h"

namespace doorway_level {

namespace {

using level_writer::GridPoint;
using level_writer::MeshVertex;
using level_writer::RoomBuilder;

constexpr int kSquare = 1024, kHeight = 2048, kCells = 3;
const GridPoint kEast{kSquare, 0, 0}, kWest{-kSquare, 0, 0}, kNorth{0, 0, kSquare}, kSouth{0, 0, -kSquare};
const GridPoint kDownHalf{0, kSquare / 2, 0};
// Object textures past the page's regions (view_test::Region).
constexpr std::uint16_t kGrilleTexture = view_test::kWhite + 1;

using Open = std::function<bool(int i, int j)>;
struct Walls {
    std::uint16_t texture;
    Open south, north, west, east;
};

// A box room of kCells x kCells squares from (x0, z0), every surface
// facing in, each wall's cells (a square wide, half a square high, row 0
// at the top) open where its predicate says.
level_writer::RoomGeometry Box(int x0, int z0, const Walls& walls, const std::function<void(RoomBuilder&)>& more = {}) {
    RoomBuilder b(x0, z0, 0, -kHeight, [](const GridPoint&) { return level_writer::kWhite15; });
    const int x1 = x0 + kCells * kSquare, z1 = z0 + kCells * kSquare, rows = kHeight / (kSquare / 2);
    b.Surface({x0, 0, z1}, kEast, kSouth, kCells, kCells, view_test::kWhite);
    b.Surface({x1, -kHeight, z1}, kWest, kSouth, kCells, kCells, view_test::kGreen);
    b.Surface({x1, -kHeight, z0}, kWest, kDownHalf, kCells, rows, walls.texture, walls.south);
    b.Surface({x0, -kHeight, z1}, kEast, kDownHalf, kCells, rows, walls.texture, walls.north);
    b.Surface({x0, -kHeight, z0}, kNorth, kDownHalf, kCells, rows, walls.texture, walls.west);
    b.Surface({x1, -kHeight, z1}, kSouth, kDownHalf, kCells, rows, walls.texture, walls.east);
    if (more) more(b);
    return b.Finish(kCells, kCells);
}

level_writer::Portal Opening(std::uint16_t room, MeshVertex normal, MeshVertex a, MeshVertex b, MeshVertex c,
                             MeshVertex d) {
    level_writer::Portal portal;
    portal.adjoiningRoom = room;
    portal.normal = normal;
    portal.corners = {a, b, c, d};
    return portal;
}

const Open kClosed = [](int, int) { return false; };

// A box of mesh faces, `half` to each side of its origin along x and z,
// `halfX` along x if given, and from its origin up to `height`; each face
// is written both ways round, so that it shows from either side.
level_writer::Mesh Block(int half, int height, int halfX = 0) {
    const auto n = [](int v) { return static_cast<std::int16_t>(v); };
    const int hx = halfX > 0 ? halfX : half;
    level_writer::Mesh mesh;
    for (int k = 0; k < 8; ++k) {
        mesh.vertices.push_back({n((k & 1) ? hx : -hx), n((k & 2) ? -height : 0), n((k & 4) ? half : -half)});
        mesh.shades.push_back(n(2048 + 512 * k));
    }
    const std::uint16_t sides[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                                       {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
    for (int side = 0; side < 6; ++side) {
        const std::uint16_t* c = sides[side];
        const auto texture = static_cast<std::uint16_t>(side % 2 == 0 ? view_test::kWhite : view_test::kSplit);
        mesh.rectangles.push_back({{c[0], c[1], c[2], c[3]}, texture, 0});
        mesh.rectangles.push_back({{c[3], c[2], c[1], c[0]}, texture, 0});
    }
    mesh.radius = std::max(hx, height);
    return mesh;
}

// Static mesh ids: a block 500 wide and high, and a slab 3200 long along
// x, 200 thick and 900 high.
constexpr std::uint16_t kBlockId = 20, kSlabId = 21;

}  // namespace

level_writer::Level DoorwayLevel() {
    level_writer::Level level = view_test::PagedLevel();
    level.objectTextures.push_back(view_test::RegionTexture(view_test::kGrille, 1));

    // Room 0: its door is the east wall's middle cell (z 1024..2048), below
    // the top row (y -1536..0).
    level_writer::RoomGeometry closed =
        Box(0, 0, {view_test::kRed, kClosed, kClosed, kClosed, [](int i, int j) { return i == 1 && j >= 1; }});
    closed.portals = {
        Opening(kBehindDoor, {-1, 0, 0}, {3072, 0, 1024}, {3072, 0, 2048}, {3072, -1536, 2048}, {3072, -1536, 1024})};

    // Room 1: the door's other side in its west wall; in its north wall a
    // door (x 3072..4096) and a window (x 5120..6144, y -1536..-512)
    // behind a grille.
    const Open northOpenings = [](int i, int j) { return (i == 0 && j >= 1) || (i == 2 && (j == 1 || j == 2)); };
    level_writer::RoomGeometry behind =
        Box(3072, 0, {view_test::kBlue, kClosed, northOpenings, [](int i, int j) { return i == 1 && j >= 1; }, kClosed},
            [](RoomBuilder& b) {
                b.Surface({5120, -1536, 3072}, kEast, {0, kSquare, 0}, 1, 1,
                          static_cast<std::uint16_t>(kGrilleTexture | level_writer::kDoubleSided));
                b.Static({3600, 0, 1200}, 0, kBlockId);
            });
    const level_writer::Portal northDoor =
        Opening(kTwoOpenings, {0, 0, -1}, {0, 0, 3072}, {1024, 0, 3072}, {1024, -1536, 3072}, {0, -1536, 3072});
    const level_writer::Portal northWindow = Opening(kTwoOpenings, {0, 0, -1}, {2048, -512, 3072}, {3072, -512, 3072},
                                                     {3072, -1536, 3072}, {2048, -1536, 3072});
    behind.portals = {Opening(kClosedRoom, {1, 0, 0}, {0, 0, 1024}, {0, 0, 2048}, {0, -1536, 2048}, {0, -1536, 1024}),
                      northDoor, northWindow};

    // Room 2: shut all round.
    level_writer::RoomGeometry noPath = Box(0, 4096, {view_test::kGreen, kClosed, kClosed, kClosed, kClosed});

    // Rooms 3 and 4: the door and the window in the south wall, whose
    // cells run from the east (x 6144) westwards.
    const Open southOpenings = [](int i, int j) { return (i == 2 && j >= 1) || (i == 0 && (j == 1 || j == 2)); };
    const std::vector<level_writer::Portal> south = {
        Opening(kBehindDoor, {0, 0, 1}, {0, 0, 0}, {1024, 0, 0}, {1024, -1536, 0}, {0, -1536, 0}),
        Opening(kBehindDoor, {0, 0, 1}, {2048, -512, 0}, {3072, -512, 0}, {3072, -1536, 0}, {2048, -1536, 0})};
    // Blocks seen through the door, standing at its edge, hidden behind
    // the wall between door and window, and in the far corner; a slab
    // reaching through the west wall into the shut room.
    const auto furnish = [](RoomBuilder& b) {
        b.Static({3584, 0, 4200}, 0, kBlockId);
        b.Static({4100, 0, 3500}, 0, kBlockId);
        b.Static({4600, 0, 3400}, 0, kBlockId);
        b.Static({5700, 0, 5700}, 0, kBlockId);
        b.Static({3072, 0, 5000}, 0, kSlabId);
    };
    level_writer::RoomGeometry twoOpenings =
        Box(3072, 3072, {view_test::kYellow, southOpenings, kClosed, kClosed, kClosed}, furnish);
    twoOpenings.portals = south;
    twoOpenings.alternateRoom = kAlternate;
    // Points for sprites on room 3's floor: one seen through the door, one
    // behind the wall beside it.
    const auto spritePoint = [&](std::int16_t x, std::int16_t z) {
        level_writer::RoomVertex point;
        point.x = x;
        point.z = z;
        point.colour = level_writer::kWhite15;
        twoOpenings.vertices.push_back(point);
        return static_cast<std::int16_t>(twoOpenings.vertices.size() - 1);
    };
    const std::vector<level_writer::RoomSpriteRecord> sprites = {{spritePoint(800, 1200), 0},
                                                                 {spritePoint(1300, 250), 0}};
    level_writer::RoomGeometry alternate =
        Box(3072, 3072, {view_test::kSplit, southOpenings, kClosed, kClosed, kClosed});
    alternate.portals = south;

    level.meshes = {Block(250, 500), Block(100, 900, 1600)};
    const level_writer::BoundingBox block{-250, 250, -500, 0, -250, 250}, slab{-1600, 1600, -900, 0, -100, 100};
    level.staticMeshes = {level_writer::StaticMeshRecord(kBlockId, 0, block, block),
                          level_writer::StaticMeshRecord(kSlabId, 1, slab, slab)};
    for (const level_writer::RoomGeometry* room : {&closed, &behind, &noPath, &twoOpenings, &alternate})
        level.rooms.push_back(level_writer::MakeRoom(*room));
    // Sprite texture 0: the red region, a quad 512 wide and high standing
    // on its point.
    level.spriteTextures = level_writer::SpriteTextures({{0, 0, 0, 0x3F00, 0x3F00, -256, -512, 256, 0}});
    level.rooms[kTwoOpenings].sprites = level_writer::RoomSprites(sprites);
    return level;
}

}  // namespace doorway_level
