// The level's rooms, items and static placements as rows of plain data:
// what a list, a details panel or --list shows of each. Values are as
// stored (file units, raw words) beside what is decoded from them. Every
// entry the level record holds is listed, also one the world leaves out
// (an item in a room that does not exist, a static whose mesh does not
// resolve): its stored numbers stay and `...Exists` or -1 marks what
// names nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hidden_data.h"
#include "records/level_records.h"
#include "world.h"

namespace world {

struct ItemRow {
    std::uint32_t index = 0;     // in the level's items: the number triggers name it by
    std::int16_t type = 0;       // the object id, as stored
    std::int32_t moveable = -1;  // the first moveable of that object id, -1 for none
    std::int16_t room = 0;       // as stored
    bool roomExists = false;
    Position position;           // as stored
    std::uint16_t angle = 0;     // as stored, 65536 a turn
    double angleDegrees = 0;     // angle * 360 / 65536
    std::int16_t light = -1;     // as stored, -1 for none
    std::int16_t parameter = 0;  // the object code word, as stored
    std::uint16_t flags = 0;     // as stored
    // The activation mask, flags bits 9 to 13, as five characters '0' or
    // '1', bit 9 first ("11111": active from the start).
    std::string activationMask;
    std::int32_t placement = -1;  // in World::items, -1 when the world left it out
};

struct StaticRow {
    std::uint32_t room = 0;
    std::uint32_t indexInRoom = 0;  // its place in its room's list of static meshes
    std::uint16_t meshId = 0;       // as stored: the id of a static mesh record
    std::int32_t staticMesh = -1;   // the first static mesh record of that id, -1 for none
    std::int32_t mesh = -1;         // in World::meshes, -1 when the world left it out
    Position position;              // as stored
    std::uint16_t rotation = 0;     // as stored, 65536 a turn
    double rotationDegrees = 0;     // rotation * 360 / 65536
    std::uint16_t colour = 0;       // the placement's light as stored (15-bit)
    std::int32_t placement = -1;    // in World::statics, -1 when the world left it out
};

// A room that another names, as stored, and whether the level has it.
struct RoomLink {
    std::uint16_t room = 0;
    bool exists = false;

    bool operator==(const RoomLink&) const = default;
};

struct RoomRow {
    std::uint32_t index = 0;
    std::int32_t originX = 0, originZ = 0;
    std::int32_t yBottom = 0, yTop = 0;
    std::size_t vertices = 0;  // held by the file
    std::size_t faces = 0;     // rectangles and triangles held by the file
    std::size_t statics = 0;   // static meshes placed in it, held by the file
    std::size_t items = 0;     // items whose stored room is this one
    std::size_t portals = 0;
    // The rooms its portals open into, each once, in the portals' order.
    std::vector<RoomLink> neighbours;
    std::size_t lights = 0;
    std::uint16_t xSectors = 0, zSectors = 0;  // the square grid, as stored
    std::uint16_t flags = 0;                   // as stored
    bool underWater = false;                   // flags bit 0
    bool hasAlternate = false;                 // false when the stored alternate is 0xFFFF
    RoomLink alternate;                        // as stored, when hasAlternate
    std::uint8_t alternateGroup = 0;           // the third trailing byte (our best knowledge)
};

struct LevelListing {
    std::vector<RoomRow> rooms;
    std::vector<ItemRow> items;
    std::vector<StaticRow> statics;  // in room order, then by place in the room
};

// Each reads only inside the level's arrays. Items and statics are listed
// up to kMostPlacements each, as the world holds them. `world` is the one
// DecodeWorld made from `level`: it gives the placement and mesh indices.
std::vector<RoomRow> ListRooms(const records::LevelRecords& level);
std::vector<ItemRow> ListItems(const records::LevelRecords& level, const World& world);
// The row of item `item` (below level.items.size()) as the level stores
// it, without its placement in a world.
ItemRow StoredItemRow(const records::LevelRecords& level, std::size_t item);
std::vector<StaticRow> ListStatics(const records::LevelRecords& level, const World& world);
LevelListing ListLevel(const records::LevelRecords& level, const World& world);

// The row of the static at `indexInRoom` in room `room` (as a pick or a
// StaticPlacement names it), or rows.size() when none is listed.
std::size_t FindStaticRow(const std::vector<StaticRow>& rows, std::uint32_t room, std::uint32_t indexInRoom);

// The activation mask of an item's flags as ItemRow::activationMask holds it.
std::string ActivationMaskText(std::uint16_t flags);

// A stored 16-bit angle (65536 a turn) in degrees, 0 to below 360.
double AngleDegrees(std::uint16_t angle);

// The key a stored position sorts by: x, then z, the plan of the level
// read from west to east.
double PositionKey(const Position& position);

// The row of an item the world placed, for when the listing does not hold
// it: what the placement keeps of the stored item.
ItemRow ItemRowOf(const ItemPlacement& placed, std::size_t placement);

}  // namespace world
