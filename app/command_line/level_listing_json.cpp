/*
 * Writes the rooms, items or static placements of a level listing as one JSON array, a row at a
 * time. Each row is built as a whole JSON value and then handed to the stream. An optional room
 * filter decides which rows are offered, and a BoundedRows guard stops writing once the stream
 * reaches its bound.
 */
#include "app/command_line/level_listing_json.h"

#include "world/item_fields.h"

namespace command_line {
namespace {

using Json = nlohmann::ordered_json;

Json At(const world::Position& p) {
    return Json::array({p.x, p.y, p.z});
}

// Negative indices mean "none" and are written as null: a static row with staticMesh -1 gives
// "staticMesh": null.
Json IndexOrNull(std::int32_t index) {
    return index < 0 ? Json(nullptr) : Json(index);
}

Json Static(const world::StaticRow& row) {
    return Json{{"room", row.room},
                {"index", row.indexInRoom},
                {"staticMesh", IndexOrNull(row.staticMesh)},
                {"id", row.meshId},
                {"mesh", IndexOrNull(row.mesh)},
                {"position", At(row.position)},
                {"rotation", row.rotationDegrees},
                {"colour", row.colour}};
}

// Neighbours are reduced to their room indices. "alternate" is null unless the room has an
// alternate.
Json Room(const world::RoomRow& row) {
    Json neighbours = Json::array();
    for (const world::RoomLink& link : row.neighbours) neighbours.push_back(link.room);
    return Json{{"index", row.index},
                {"origin", Json::array({row.originX, row.originZ})},
                {"yBottom", row.yBottom},
                {"yTop", row.yTop},
                {"vertices", row.vertices},
                {"faces", row.faces},
                {"statics", row.statics},
                {"items", row.items},
                {"neighbours", neighbours},
                {"lights", row.lights},
                {"sectors", Json::array({row.xSectors, row.zSectors})},
                {"flags", row.flags},
                {"alternate", row.hasAlternate ? Json(row.alternate.room) : Json(nullptr)},
                {"alternateGroup", row.alternateGroup},
                {"underWater", row.underWater}};
}

// With no room given, every value passes. A negative value never matches a room, and otherwise
// only an exact match passes: room 3 keeps values equal to 3.
bool InRoom(std::optional<std::size_t> room, std::int64_t value) {
    return !room || (value >= 0 && static_cast<std::uint64_t>(value) == *room);
}

}  // namespace

bool IsLevelList(HiddenList list) {
    return list == HiddenList::Rooms || list == HiddenList::Items || list == HiddenList::Statics;
}

ListedRows WriteLevelList(const world::LevelListing& listing, HiddenList list, std::optional<std::size_t> room,
                          const world::ObjectTypeNames& names, JsonStream& out) {
    // A row is small (a room's neighbours are its own portals): each is
    // made whole, then written.
    BoundedRows rows(out);
    // The array is opened before any row, so an empty or fully filtered list still writes [].
    out.BeginArray();
    if (list == HiddenList::Rooms) {
        for (const world::RoomRow& row : listing.rooms) {
            // InRoom is tested before Take, so rows of other rooms never reach the bound's
            // bookkeeping.
            if (InRoom(room, row.index) && rows.Take()) out.Value(Room(row));
        }
    } else if (list == HiddenList::Items) {
        for (const world::ItemRow& row : listing.items) {
            if (InRoom(room, row.room) && rows.Take()) out.Value(world::ItemJson(row, names));
        }
    } else if (list == HiddenList::Statics) {
        for (const world::StaticRow& row : listing.statics) {
            if (InRoom(room, row.room) && rows.Take()) out.Value(Static(row));
        }
    }
    // The array is closed even when the bound stopped the rows, so the output stays valid JSON.
    out.End();
    // Tells the caller how many rows were written and whether the list was cut.
    return rows.Result();
}

}  // namespace command_line
