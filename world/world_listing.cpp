#include "world_listing.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

#include "level/record_offsets.h"
#include "level_reading.h"

namespace world {

using reading::Held;
using reading::S16;
using reading::S32;
using reading::U16;

namespace {

std::size_t RoomCount(const trLevel& level) {
    return std::min<std::size_t>(level.numRooms, level.rooms.size());
}

std::size_t ListedItems(const trLevel& level) {
    return std::min(Held(level.items, level.numItems), kMostPlacements);
}

RoomLink LinkTo(std::uint16_t room, std::size_t rooms) {
    return RoomLink{room, room < rooms};
}

}  // namespace

std::string ActivationMaskText(std::uint16_t flags) {
    std::string mask(5, '0');
    for (int bit = 0; bit < 5; ++bit) {
        if (flags >> (9 + bit) & 1) mask[static_cast<std::size_t>(bit)] = '1';
    }
    return mask;
}

double AngleDegrees(std::uint16_t angle) {
    return angle * (360.0 / 65536.0);
}

std::vector<RoomRow> ListRooms(const trLevel& level) {
    const std::size_t roomCount = RoomCount(level);
    std::vector<RoomRow> rows(roomCount);
    // The last room whose portals named each stored room number: a room
    // of 65,535 portals to as many rooms stays linear.
    std::vector<std::uint32_t> namedBy(std::size_t{1} << 16, std::numeric_limits<std::uint32_t>::max());
    for (std::size_t r = 0; r < roomCount; ++r) {
        const trRoom& room = level.rooms[r];
        RoomRow& row = rows[r];
        row.index = static_cast<std::uint32_t>(r);
        row.originX = static_cast<std::int32_t>(room.info[0]);
        row.originZ = static_cast<std::int32_t>(room.info[1]);
        row.yBottom = static_cast<std::int32_t>(room.info[2]);
        row.yTop = static_cast<std::int32_t>(room.info[3]);
        row.vertices = Held(room.vertices, room.numVertices);
        row.faces = Held(room.rectangles, room.numRectangles) + Held(room.triangles, room.numTriangles);
        row.statics = Held(room.statics, room.numStatics);
        row.portals = Held(room.portals, room.numPortals);
        for (std::size_t p = 0; p < row.portals; ++p) {
            const std::uint16_t neighbour = U16(room.portals[p].bytes, 0);
            if (namedBy[neighbour] == r) continue;
            namedBy[neighbour] = static_cast<std::uint32_t>(r);
            row.neighbours.push_back(LinkTo(neighbour, roomCount));
        }
        row.lights = Held(room.lights, room.numLights);
        row.xSectors = room.numXSectors;
        row.zSectors = room.numZSectors;
        row.flags = room.flags;
        row.underWater = (room.flags & 1u) != 0;
        row.hasAlternate = room.alternateRoom != 0xFFFF;
        if (row.hasAlternate) row.alternate = LinkTo(room.alternateRoom, roomCount);
        row.alternateGroup = room.tailBytes[2];
    }
    const std::size_t items = ListedItems(level);
    for (std::size_t i = 0; i < items; ++i) {
        const std::int16_t room = S16(level.items[i].bytes, item_record::kRoom);
        if (room >= 0 && static_cast<std::size_t>(room) < roomCount) ++rows[static_cast<std::size_t>(room)].items;
    }
    return rows;
}

std::vector<ItemRow> ListItems(const trLevel& level, const World& world) {
    const std::size_t roomCount = RoomCount(level);
    // The first moveable of each object id, as the world poses items.
    const std::size_t moveableCount = Held(level.moveables, level.numMoveables);
    std::unordered_map<std::uint32_t, std::int32_t> byObjectId;
    byObjectId.reserve(moveableCount);
    for (std::size_t m = 0; m < moveableCount; ++m)
        byObjectId.emplace(level.moveables[m].objectId, static_cast<std::int32_t>(m));

    std::vector<ItemRow> rows(ListedItems(level));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::uint8_t* bytes = level.items[i].bytes;
        ItemRow& row = rows[i];
        row.index = static_cast<std::uint32_t>(i);
        row.type = S16(bytes, item_record::kType);
        if (row.type >= 0) {
            const auto found = byObjectId.find(static_cast<std::uint32_t>(row.type));
            if (found != byObjectId.end()) row.moveable = found->second;
        }
        row.room = S16(bytes, item_record::kRoom);
        row.roomExists = row.room >= 0 && static_cast<std::size_t>(row.room) < roomCount;
        row.position = Position{S32(bytes, item_record::kX), S32(bytes, item_record::kY), S32(bytes, item_record::kZ)};
        row.angle = U16(bytes, item_record::kAngle);
        row.angleDegrees = AngleDegrees(row.angle);
        row.light = S16(bytes, item_record::kLight);
        row.parameter = S16(bytes, item_record::kParameter);
        row.flags = U16(bytes, item_record::kFlags);
        row.activationMask = ActivationMaskText(row.flags);
    }
    for (std::size_t p = 0; p < world.items.size(); ++p) {
        const std::uint32_t item = world.items[p].item;
        if (item < rows.size()) rows[item].placement = static_cast<std::int32_t>(p);
    }
    return rows;
}

std::vector<StaticRow> ListStatics(const trLevel& level, const World& world) {
    const std::size_t roomCount = RoomCount(level);
    const std::size_t staticMeshCount = Held(level.staticMeshes, level.numStaticMeshes);
    std::unordered_map<std::uint32_t, std::int32_t> byId;
    byId.reserve(staticMeshCount);
    for (std::size_t k = 0; k < staticMeshCount; ++k)
        byId.emplace(level.staticMeshes[k].id, static_cast<std::int32_t>(k));

    // Where each room's rows start, to find a placement's row.
    std::vector<std::size_t> firstRow(roomCount + 1, 0);
    std::vector<StaticRow> rows;
    for (std::size_t r = 0; r < roomCount; ++r) {
        firstRow[r] = rows.size();
        const trRoom& room = level.rooms[r];
        const std::size_t statics = std::min(Held(room.statics, room.numStatics), kMostPlacements - rows.size());
        for (std::size_t s = 0; s < statics; ++s) {
            const std::uint8_t* bytes = room.statics[s].bytes;
            StaticRow row;
            row.room = static_cast<std::uint32_t>(r);
            row.indexInRoom = static_cast<std::uint32_t>(s);
            row.meshId = U16(bytes, static_record::kMeshId);
            const auto found = byId.find(row.meshId);
            if (found != byId.end()) row.staticMesh = found->second;
            row.position =
                Position{S32(bytes, static_record::kX), S32(bytes, static_record::kY), S32(bytes, static_record::kZ)};
            row.rotation = U16(bytes, static_record::kRotation);
            row.rotationDegrees = AngleDegrees(row.rotation);
            row.colour = U16(bytes, static_record::kColour);
            rows.push_back(row);
        }
    }
    firstRow[roomCount] = rows.size();
    for (std::size_t p = 0; p < world.statics.size(); ++p) {
        const StaticPlacement& placement = world.statics[p];
        if (placement.room >= roomCount) continue;
        const std::size_t row = firstRow[placement.room] + placement.indexInRoom;
        if (row >= firstRow[placement.room + 1]) continue;
        rows[row].placement = static_cast<std::int32_t>(p);
        rows[row].mesh = static_cast<std::int32_t>(placement.mesh);
    }
    return rows;
}

std::size_t FindStaticRow(const std::vector<StaticRow>& rows, std::uint32_t room, std::uint32_t indexInRoom) {
    const auto found = std::lower_bound(rows.begin(), rows.end(), std::pair{room, indexInRoom},
                                        [](const StaticRow& row, const std::pair<std::uint32_t, std::uint32_t>& place) {
                                            return std::pair{row.room, row.indexInRoom} < place;
                                        });
    if (found == rows.end() || found->room != room || found->indexInRoom != indexInRoom) return rows.size();
    return static_cast<std::size_t>(found - rows.begin());
}

LevelListing ListLevel(const trLevel& level, const World& world) {
    LevelListing listing;
    listing.rooms = ListRooms(level);
    listing.items = ListItems(level, world);
    listing.statics = ListStatics(level, world);
    return listing;
}

}  // namespace world
