#include "sample_rooms.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "room_builder.h"

namespace {

using level_writer::GridPoint;
using level_writer::Item;
using level_writer::RoomBuilder;

constexpr std::uint16_t kRoomPage = 3;
constexpr int kSector = 1024;

struct Colour {
    double r = 0, g = 0, b = 0;
};

struct Lamp {
    GridPoint at;
    Colour colour;
    double reach;
};

// The ambient light plus each lamp, fading with the square of the
// distance's share of its reach.
RoomBuilder::Light Lit(Colour ambient, std::vector<Lamp> lamps) {
    return [ambient, lamps](const GridPoint& p) {
        Colour sum = ambient;
        for (const Lamp& lamp : lamps) {
            const double dx = p.x - lamp.at.x, dy = p.y - lamp.at.y, dz = p.z - lamp.at.z;
            const double share = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy + dz * dz) / lamp.reach);
            sum.r += lamp.colour.r * share * share;
            sum.g += lamp.colour.g * share * share;
            sum.b += lamp.colour.b * share * share;
        }
        const auto channel = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 31)); };
        return level_writer::Colour15(channel(sum.r), channel(sum.g), channel(sum.b));
    };
}

struct RoomTextures {
    std::uint16_t brick, flagstones, tiles, planks, grille;
};

// Directions of the grids: walls are cut into cells a sector wide and half
// a sector high, floors and ceilings into sectors.
const GridPoint kEast{kSector, 0, 0}, kWest{-kSector, 0, 0}, kNorth{0, 0, kSector}, kSouth{0, 0, -kSector};
const GridPoint kDownHalf{0, kSector / 2, 0};

// A box room from (x0, z0) of `xCells` x `zCells` sectors, `height` tall
// (its floor at y 0), each wall's cells open where its predicate says.
struct BoxRoom {
    int x0, z0, xCells, zCells, height;
    std::function<bool(int, int)> southOpen, northOpen, westOpen, eastOpen;
};

void AddBox(RoomBuilder& b, const BoxRoom& r, const RoomTextures& t, std::uint16_t floorTexture) {
    const int x1 = r.x0 + r.xCells * kSector, z1 = r.z0 + r.zCells * kSector;
    const int top = -r.height, rows = r.height / (kSector / 2);
    // Each surface's front faces into the room.
    b.Surface({r.x0, 0, z1}, kEast, kSouth, r.xCells, r.zCells, floorTexture);
    b.Surface({x1, top, z1}, kWest, kSouth, r.xCells, r.zCells, t.planks);
    b.Surface({x1, top, r.z0}, kWest, kDownHalf, r.xCells, rows, t.brick, r.southOpen);
    b.Surface({r.x0, top, z1}, kEast, kDownHalf, r.xCells, rows, t.brick, r.northOpen);
    b.Surface({r.x0, top, r.z0}, kNorth, kDownHalf, r.zCells, rows, t.brick, r.westOpen);
    b.Surface({x1, top, z1}, kSouth, kDownHalf, r.zCells, rows, t.brick, r.eastOpen);
}

Item PlaceItem(std::int16_t type, std::int16_t room, GridPoint at, std::int16_t angle) {
    Item item;
    item.type = type;
    item.room = room;
    item.x = at.x;
    item.y = at.y;
    item.z = at.z;
    item.angle = angle;
    return item;
}

// An opening into `room`, its normal facing into the room that holds it.
level_writer::Portal Opening(std::uint16_t room, level_writer::MeshVertex normal, level_writer::MeshVertex a,
                             level_writer::MeshVertex b, level_writer::MeshVertex c, level_writer::MeshVertex d) {
    level_writer::Portal portal;
    portal.adjoiningRoom = room;
    portal.normal = normal;
    portal.corners = {a, b, c, d};
    return portal;
}

}  // namespace

void AddSampleRooms(level_writer::Level& level, TextureAtlas& atlas, const SampleObjectIds& ids) {
    const RoomTextures t{atlas.Region(kRoomPage, 0, 0, 127, 63), atlas.Region(kRoomPage, 0, 64, 127, 127),
                         atlas.Region(kRoomPage, 128, 0, 255, 127), atlas.Region(kRoomPage, 0, 128, 127, 255),
                         atlas.Region(kRoomPage, 128, 128, 255, 255, 1)};
    const auto room = [&](int index) { return static_cast<std::int16_t>(index); };
    std::vector<Item> items;

    // Room 0, the hall: 4 x 6 sectors, 2048 high, a warm lamp. A door in
    // its east wall (z 2048..4096, 1536 high) and a grille filling the
    // opening in its north wall (x 1024..3072, the whole height).
    RoomBuilder hall(0, 0, 0, -2048, Lit({0.22, 0.2, 0.18}, {{{2048, -1600, 3072}, {1.0, 0.8, 0.55}, 4200}}));
    AddBox(hall,
           {0,
            0,
            4,
            6,
            2048,
            {},
            [](int i, int) { return i == 1 || i == 2; },
            {},
            [](int i, int j) { return (i == 2 || i == 3) && j >= 1; }},
           t, t.tiles);
    hall.Surface({1024, -2048, 6144}, kEast, {0, kSector, 0}, 2, 2,
                 static_cast<std::uint16_t>(t.grille | level_writer::kDoubleSided));
    hall.Static({600, -250, 600}, 0, ids.crate);
    hall.Static({1400, -250, 700}, 5000, ids.crate);
    hall.Static({650, -750, 600}, 1500, ids.crate);
    hall.Static({1024, -380, 4608}, 0, ids.pillar);
    hall.Static({3072, -380, 4608}, 0, ids.pillar);
    hall.Static({3600, -330, 600}, 0, ids.plant);
    items.push_back(PlaceItem(ids.figure, room(0), {2048, 0, 2560}, -32768));
    items.push_back(PlaceItem(ids.figure, room(0), {3200, 0, 1500}, -20000));

    // Room 1, the gallery: 3 x 4 sectors east of the hall, 1536 high, a
    // cool lamp; its west wall opens onto the hall's door.
    RoomBuilder gallery(4096, 1024, 0, -1536, Lit({0.16, 0.18, 0.24}, {{{5632, -1300, 3072}, {0.55, 0.7, 1.0}, 3200}}));
    AddBox(gallery, {4096, 1024, 3, 4, 1536, {}, {}, [](int i, int) { return i == 1 || i == 2; }, {}}, t, t.tiles);
    gallery.Static({5632, -800, 5100}, 0, ids.board);
    gallery.Static({6656, -380, 1536}, 0, ids.pillar);
    gallery.Static({6656, -750, 1536}, 49152, ids.head);
    items.push_back(PlaceItem(ids.vehicle, room(1), {5632, 0, 3072}, 16384));

    // Room 2, the courtyard: 4 x 3 sectors north of the hall, 3072 high,
    // in daylight; its south wall opens behind the grille. Room 3 replaces
    // it in the alternate state: the same walls under water.
    const BoxRoom courtyard{0, 6144, 4, 3, 3072, [](int i, int j) { return (i == 1 || i == 2) && j >= 2; }, {}, {}, {}};
    RoomBuilder open(0, 6144, 0, -3072, Lit({0.3, 0.3, 0.3}, {{{2048, -2800, 7680}, {0.9, 0.9, 0.8}, 4800}}));
    AddBox(open, courtyard, t, t.flagstones);
    open.Static({600, -330, 8700}, 0, ids.plant);
    open.Static({3500, -380, 8700}, 8192, ids.pillar);
    items.push_back(PlaceItem(ids.signboard, room(2), {1024, 0, 8192}, 0));
    items.push_back(PlaceItem(ids.craneArm, room(2), {3072, 0, 7680}, 8192));

    RoomBuilder flooded(0, 6144, 0, -3072, Lit({0.05, 0.2, 0.3}, {{{2048, -2800, 7680}, {0.2, 0.5, 0.7}, 4800}}));
    AddBox(flooded, courtyard, t, t.flagstones);
    flooded.Static({600, -330, 8700}, 0, ids.plant);

    // The openings between the rooms: the hall's east door into the
    // gallery, and its north opening (behind the grille) into the
    // courtyard, each stored in both rooms, corners from the room's origin.
    level_writer::RoomGeometry hallRoom = hall.Finish(4, 6);
    hallRoom.portals = {
        Opening(1, {-1, 0, 0}, {4096, 0, 2048}, {4096, 0, 4096}, {4096, -1536, 4096}, {4096, -1536, 2048}),
        Opening(2, {0, 0, -1}, {1024, 0, 6144}, {3072, 0, 6144}, {3072, -2048, 6144}, {1024, -2048, 6144})};
    level_writer::RoomGeometry galleryRoom = gallery.Finish(3, 4);
    galleryRoom.portals = {Opening(0, {1, 0, 0}, {0, 0, 1024}, {0, 0, 3072}, {0, -1536, 3072}, {0, -1536, 1024})};
    const level_writer::Portal south =
        Opening(0, {0, 0, 1}, {1024, 0, 0}, {3072, 0, 0}, {3072, -2048, 0}, {1024, -2048, 0});
    level_writer::RoomGeometry courtyardRoom = open.Finish(4, 3, 3);
    courtyardRoom.portals = {south};
    level_writer::RoomGeometry floodedRoom =
        flooded.Finish(4, 3, level_writer::kNoAlternateRoom, level_writer::kUnderWater);
    floodedRoom.portals = {south};

    level.rooms.push_back(level_writer::MakeRoom(hallRoom));
    level.rooms.push_back(level_writer::MakeRoom(galleryRoom));
    level.rooms.push_back(level_writer::MakeRoom(courtyardRoom));
    level.rooms.push_back(level_writer::MakeRoom(floodedRoom));
    level.items = level_writer::Items(items);
}
