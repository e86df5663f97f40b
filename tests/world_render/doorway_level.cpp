#include "doorway_level.h"

#include <functional>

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
    level_writer::RoomGeometry twoOpenings =
        Box(3072, 3072, {view_test::kYellow, southOpenings, kClosed, kClosed, kClosed});
    twoOpenings.portals = south;
    twoOpenings.alternateRoom = kAlternate;
    level_writer::RoomGeometry alternate =
        Box(3072, 3072, {view_test::kSplit, southOpenings, kClosed, kClosed, kClosed});
    alternate.portals = south;

    for (const level_writer::RoomGeometry* room : {&closed, &behind, &noPath, &twoOpenings, &alternate})
        level.rooms.push_back(level_writer::MakeRoom(*room));
    return level;
}

}  // namespace doorway_level
