/*
 * Builds listing rows from the level record, then joins in indices from the decoded world. Item
 * rows match by ItemPlacement::item. Static rows match by a per-room start offset plus
 * indexInRoom. Rows are made for stored entries even when the world left them out, but items and
 * statics are capped at kMostPlacements each. FindStaticRow depends on static rows being ordered
 * by room, then by place in the room, which is the order ListStatics produces.
 */
#include "world_listing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace world {

namespace {

std::size_t ListedItems(const records::LevelRecords& level) {
    // Items past this cap are neither listed nor counted into their rooms.
    return std::min(level.items.size(), kMostPlacements);
}

RoomLink LinkTo(std::uint16_t room, std::size_t rooms) {
    // exists is true only for a room number below the level's room count.
    return RoomLink{room, room < rooms};
}

}  // namespace

std::string ActivationMaskText(std::uint16_t flags) {
    std::string mask(5, '0');
    // Mask character b is flags bit 9 + b. For example, 0x3E00 gives "11111" and 0x0200 gives
    // "10000".
    for (int bit = 0; bit < 5; ++bit) {
        if (flags >> (9 + bit) & 1) mask[static_cast<std::size_t>(bit)] = '1';
    }
    return mask;
}

double AngleDegrees(std::uint16_t angle) {
    // For example, 16384 gives 90.0, and 65535 gives just under 360.
    return angle * (360.0 / 65536.0);
}

double PositionKey(const Position& position) {
    // x is weighted by 1e7, so z only breaks ties between equal x values, as long as |z| stays
    // below 5e6.
    return static_cast<double>(position.x) * 1e7 + static_cast<double>(position.z);
}

ItemRow ItemRowOf(const ItemPlacement& placed, std::size_t placement) {
    // A placement's position holds the stored whole numbers as floats.
    const auto stored = [](float value) {
        // Rounding and clamping to the int32 range keeps the float-to-integer conversion defined
        // for any value.
        return static_cast<std::int32_t>(std::clamp<double>(std::round(value), std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
    };
    ItemRow row;
    row.index = placed.item;
    row.type = placed.type;
    row.moveable = placed.moveable;
    // A placement is made only for a stored room the level has.
    row.room = static_cast<std::int16_t>(placed.room);
    row.roomExists = true;
    row.position = Position{stored(placed.position.x), stored(placed.position.y), stored(placed.position.z)};
    row.angle = placed.angle;
    row.angleDegrees = AngleDegrees(row.angle);
    row.light = placed.light;
    row.parameter = placed.parameter;
    row.flags = placed.flags;
    row.activationMask = ActivationMaskText(row.flags);
    // The index comes from the caller, as the placement's position in World::items.
    row.placement = static_cast<std::int32_t>(placement);
    return row;
}

std::vector<RoomRow> ListRooms(const records::LevelRecords& level) {
    const std::size_t roomCount = level.rooms.size();
    std::vector<RoomRow> rows(roomCount);
    // The last room whose portals named each stored room number: a room
    // of 65,535 portals to as many rooms stays linear.
    std::vector<std::uint32_t> namedBy(std::size_t{1} << 16, std::numeric_limits<std::uint32_t>::max());
    for (std::size_t r = 0; r < roomCount; ++r) {
        const records::RoomRecords& room = level.rooms[r];
        RoomRow& row = rows[r];
        row.index = static_cast<std::uint32_t>(r);
        row.originX = room.originX;
        row.originZ = room.originZ;
        row.yBottom = room.yBottom;
        row.yTop = room.yTop;
        row.vertices = room.vertices.size();
        row.faces = room.rectangles.size() + room.triangles.size();
        row.statics = room.statics.size();
        row.portals = room.portals.size();
        for (const records::RoomPortal portal : room.portals) {
            // For example, room 3's portals to 5, 5 and 7 give neighbours 5 and 7. A later room
            // 4's portal to 5 still adds 5, since namedBy[5] holds 3.
            if (namedBy[portal.room] == r) continue;
            namedBy[portal.room] = static_cast<std::uint32_t>(r);
            row.neighbours.push_back(LinkTo(portal.room, roomCount));
        }
        row.lights = room.lights.size();
        row.xSectors = room.xSectors;
        row.zSectors = room.zSectors;
        row.flags = room.flags;
        row.underWater = (room.flags & 1u) != 0;
        // 0xFFFF means no alternate. Any other value is kept as a link, with exists false when it
        // is past the room count.
        row.hasAlternate = room.alternateRoom != 0xFFFF;
        if (row.hasAlternate) row.alternate = LinkTo(room.alternateRoom, roomCount);
        row.alternateGroup = room.alternateGroup;
    }
    const std::size_t items = ListedItems(level);
    for (std::size_t i = 0; i < items; ++i) {
        const std::int16_t room = level.items[i].room;
        // A negative stored room, or one past the count, adds to no room's tally.
        if (room >= 0 && static_cast<std::size_t>(room) < roomCount) ++rows[static_cast<std::size_t>(room)].items;
    }
    return rows;
}

ItemRow StoredItemRow(const records::LevelRecords& level, std::size_t item) {
    const records::Item stored = level.items[item];
    ItemRow row;
    row.index = static_cast<std::uint32_t>(item);
    row.type = stored.type;
    // The first moveable of the object id, as the world poses items.
    if (const std::optional<std::uint32_t> moveable = level.MoveableOfType(row.type))
        row.moveable = static_cast<std::int32_t>(*moveable);
    row.room = stored.room;
    // The stored room is a signed 16-bit value, so a negative one never exists.
    row.roomExists = row.room >= 0 && static_cast<std::size_t>(row.room) < level.rooms.size();
    row.position = Position{stored.position.x, stored.position.y, stored.position.z};
    row.angle = stored.angle;
    row.angleDegrees = AngleDegrees(row.angle);
    row.light = stored.light;
    row.parameter = stored.parameter;
    row.flags = stored.flags;
    row.activationMask = ActivationMaskText(row.flags);
    return row;
}

std::vector<ItemRow> ListItems(const records::LevelRecords& level, const World& world) {
    std::vector<ItemRow> rows;
    rows.reserve(ListedItems(level));
    // Row i is stored item i, which lets the loop below index rows by ItemPlacement::item.
    for (std::size_t i = 0; i < ListedItems(level); ++i) rows.push_back(StoredItemRow(level, i));
    for (std::size_t p = 0; p < world.items.size(); ++p) {
        const std::uint32_t item = world.items[p].item;
        // A placement whose item is past the listed rows leaves no mark.
        if (item < rows.size()) rows[item].placement = static_cast<std::int32_t>(p);
    }
    return rows;
}

std::vector<StaticRow> ListStatics(const records::LevelRecords& level, const World& world) {
    const std::size_t roomCount = level.rooms.size();
    // Where each room's rows start, to find a placement's row.
    std::vector<std::size_t> firstRow(roomCount + 1, 0);
    std::vector<StaticRow> rows;
    for (std::size_t r = 0; r < roomCount; ++r) {
        firstRow[r] = rows.size();
        const records::RecordArray<records::RoomStatic>& statics = level.rooms[r].statics;
        // The cap is shared across rooms, and rows.size() never exceeds it, so the subtraction
        // cannot underflow. With 65,530 rows already listed, a room of 10 statics lists 6. Later
        // rooms list none, and each gets an empty range.
        const std::size_t listed = std::min(statics.size(), kMostPlacements - rows.size());
        for (std::size_t s = 0; s < listed; ++s) {
            const records::RoomStatic stored = statics[s];
            StaticRow row;
            row.room = static_cast<std::uint32_t>(r);
            row.indexInRoom = static_cast<std::uint32_t>(s);
            row.meshId = stored.meshId;
            if (const std::optional<std::uint32_t> staticMesh = level.StaticMeshOfId(row.meshId))
                row.staticMesh = static_cast<std::int32_t>(*staticMesh);
            row.position = Position{stored.position.x, stored.position.y, stored.position.z};
            row.rotation = stored.rotation;
            row.rotationDegrees = AngleDegrees(row.rotation);
            row.colour = stored.colour;
            rows.push_back(row);
        }
    }
    firstRow[roomCount] = rows.size();
    for (std::size_t p = 0; p < world.statics.size(); ++p) {
        const StaticPlacement& placement = world.statics[p];
        if (placement.room >= roomCount) continue;
        const std::size_t row = firstRow[placement.room] + placement.indexInRoom;
        // This rejects a static that the cap kept out of the listing, since its index reaches past
        // its room's range.
        if (row >= firstRow[placement.room + 1]) continue;
        rows[row].placement = static_cast<std::int32_t>(p);
        rows[row].mesh = static_cast<std::int32_t>(placement.mesh);
    }
    return rows;
}

std::size_t FindStaticRow(const std::vector<StaticRow>& rows, std::uint32_t room, std::uint32_t indexInRoom) {
    // This is a binary search on (room, indexInRoom) pairs, and it needs rows sorted that way. A
    // miss yields rows.size().
    const auto found = std::lower_bound(rows.begin(), rows.end(), std::pair{room, indexInRoom},
                                        [](const StaticRow& row, const std::pair<std::uint32_t, std::uint32_t>& place) {
                                            return std::pair{row.room, row.indexInRoom} < place;
                                        });
    if (found == rows.end() || found->room != room || found->indexInRoom != indexInRoom) return rows.size();
    return static_cast<std::size_t>(found - rows.begin());
}

LevelListing ListLevel(const records::LevelRecords& level, const World& world) {
    LevelListing listing;
    listing.rooms = ListRooms(level);
    listing.items = ListItems(level, world);
    listing.statics = ListStatics(level, world);
    return listing;
}

}  // namespace world
