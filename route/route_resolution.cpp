/*
 * Looks each waypoint of a route up again in a level and reports it as found where saved, moved,
 * or missing, with a reason in words. The constructor gathers items by object id and static meshes
 * by room and static mesh id into NearestPlaces once. Resolve then sends each waypoint by kind to
 * an item, static or square lookup; the item and static lookups fall back to the nearest matching
 * place within kMovedRadius. ResolveRoute maps a whole route, AsItStandsNow rewrites a waypoint
 * from its result, and MatchLevel compares the saved and current level digests.
 */
#include "route/route_resolution.h"

#include <cmath>

#include "route/level_waypoints.h"
#include "world/world.h"

namespace route {

namespace {

Position PositionOf(const records::Point& point) {
    return Position{point.x, point.y, point.z};
}

double Distance(const Position& a, const Position& b) {
    const double dx = static_cast<double>(std::int64_t{a.x} - b.x);
    const double dy = static_cast<double>(std::int64_t{a.y} - b.y);
    const double dz = static_cast<double>(std::int64_t{a.z} - b.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Object ids are signed 16-bit; as keys they keep their order.
std::uint64_t TypeKey(std::int16_t type) {
    // Adding 32768 maps -32768..32767 onto 0..65535 (-1 becomes 32767, 0 becomes 32768), so keys
    // sort in the same order as the ids.
    return static_cast<std::uint64_t>(std::int64_t{type} + 32768);
}

std::uint64_t StaticKey(std::uint32_t room, std::uint16_t mesh) {
    // The room sits above the low 16 bits and the mesh id in them: room 3, mesh 5 gives 196613.
    // Meshes of different rooms never share a key, so a search by this key stays inside one room.
    return std::uint64_t{room} << 16 | mesh;
}

// A missing result keeps the waypoint's saved room, place and ids, with an absent type or mesh as
// 0. Other paths start from it and overwrite the status.
Resolved Missing(const Waypoint& waypoint, std::string why) {
    Resolved resolved;
    resolved.status = WaypointStatus::Missing;
    resolved.room = waypoint.room;
    resolved.position = waypoint.position;
    resolved.item = waypoint.item;
    resolved.type = waypoint.type.value_or(0);
    resolved.index = waypoint.index;
    resolved.mesh = waypoint.mesh.value_or(0);
    resolved.why = std::move(why);
    return resolved;
}

std::string Units(double distance) {
    // Rounded to the nearest whole unit: 3071.6 gives "3072 units".
    return std::to_string(static_cast<long long>(std::llround(distance))) + " units";
}

}  // namespace

// Missing falls through the switch to the same "missing" as any other value.
const char* StatusName(WaypointStatus status) {
    switch (status) {
        case WaypointStatus::Found:
            return "found";
        case WaypointStatus::Moved:
            return "moved";
        case WaypointStatus::Missing:
            break;
    }
    return "missing";
}

RouteLevel::RouteLevel(const records::LevelRecords& records, const world::HiddenData& hidden)
    : records_(records), hidden_(hidden), itemCount_(ItemsNamed(records)) {
    std::vector<NearestPlaces::Place> items;
    items.reserve(itemCount_);
    for (std::uint32_t i = 0; i < itemCount_; ++i) {
        const records::Item item = records.items[i];
        // Each place carries the item's index i, which is what Nearest hands back.
        items.push_back({TypeKey(item.type), PositionOf(item.position), i});
    }
    items_ = NearestPlaces(std::move(items));

    std::vector<NearestPlaces::Place> statics;
    // Gathering stops at world::kMostPlacements statics over all rooms, and later ones are never
    // candidates for a move. The value kept is s, the static's place within its own room.
    for (std::uint32_t room = 0; room < records.rooms.size() && statics.size() < world::kMostPlacements; ++room) {
        const records::RecordArray<records::RoomStatic>& stored = records.rooms[room].statics;
        for (std::uint32_t s = 0; s < stored.size() && statics.size() < world::kMostPlacements; ++s) {
            const records::RoomStatic placed = stored[s];
            statics.push_back({StaticKey(room, placed.meshId), PositionOf(placed.position), s});
        }
    }
    statics_ = NearestPlaces(std::move(statics));
}

Resolved RouteLevel::Resolve(const Waypoint& waypoint) const {
    switch (waypoint.kind) {
        case WaypointKind::Item:
            return ResolveItem(waypoint);
        case WaypointKind::Static:
            return ResolveStatic(waypoint);
        case WaypointKind::Square:
        case WaypointKind::Trigger:
            return ResolveSquare(waypoint);
        case WaypointKind::Point:
            break;
    }
    // A point has nothing in the level to look up, so only its room is checked, and a found point
    // keeps its saved place.
    if (waypoint.room >= records_.rooms.size())
        return Missing(waypoint, "room " + std::to_string(waypoint.room) + " is not in the level");
    Resolved resolved = Missing(waypoint, "");
    resolved.status = WaypointStatus::Found;
    return resolved;
}

Resolved RouteLevel::ResolveItem(const Waypoint& waypoint) const {
    const std::string named = "item " + std::to_string(waypoint.item);
    // Builds the result from the level's item at `index`, not from the waypoint, so a moved
    // waypoint takes the item's current room, place and type.
    const auto at = [&](std::uint32_t index, WaypointStatus status, std::string why) {
        const records::Item item = records_.items[index];
        Resolved resolved;
        resolved.status = status;
        // A negative room in the item record becomes room 0.
        resolved.room = static_cast<std::uint32_t>(std::max<std::int16_t>(item.room, 0));
        resolved.position = PositionOf(item.position);
        resolved.item = index;
        resolved.type = item.type;
        resolved.why = std::move(why);
        return resolved;
    };
    const bool held = waypoint.item < itemCount_;
    // Without a saved type there is no key to search by, so only the index decides: within
    // kSameSpot it is found, and at any other distance it is moved to where that item stands.
    if (!waypoint.type) {
        // Named by its index alone.
        if (!held) return Missing(waypoint, named + " is not in the level");
        const double away = Distance(PositionOf(records_.items[waypoint.item].position), waypoint.position);
        if (away <= kSameSpot) return at(waypoint.item, WaypointStatus::Found, "");
        return at(waypoint.item, WaypointStatus::Moved, named + " stands " + Units(away) + " away");
    }
    if (held) {
        const records::Item item = records_.items[waypoint.item];
        // Found needs both the saved type and a place within one unit; the same index with another
        // type or place falls through to the search.
        if (item.type == *waypoint.type && Distance(PositionOf(item.position), waypoint.position) <= kSameSpot)
            return at(waypoint.item, WaypointStatus::Found, "");
    }
    // The search is among items whose object id equals the saved type, within three squares of
    // where the waypoint stood. The hit may be the same index at a new place, or another index.
    if (const std::optional<std::uint32_t> nearest =
            items_.Nearest(TypeKey(*waypoint.type), waypoint.position, kMovedRadius)) {
        const double away = Distance(PositionOf(records_.items[*nearest].position), waypoint.position);
        std::string why = *nearest == waypoint.item
                              ? named + " stands " + Units(away) + " away"
                              : "now item " + std::to_string(*nearest) + ", " + Units(away) + " away";
        return at(*nearest, WaypointStatus::Moved, std::move(why));
    }
    std::string why = "no item of type " + std::to_string(*waypoint.type) + " within 3 squares";
    // An index past the level's items is named ahead of the failed search, so the reason covers
    // both.
    if (!held) why = named + " is not in the level, and " + why;
    return Missing(waypoint, std::move(why));
}

Resolved RouteLevel::ResolveStatic(const Waypoint& waypoint) const {
    const std::string named = "static " + std::to_string(waypoint.index) + " of room " + std::to_string(waypoint.room);
    // The room is checked before rooms_ is indexed and `stored` is bound below.
    if (waypoint.room >= records_.rooms.size())
        return Missing(waypoint, "room " + std::to_string(waypoint.room) + " is not in the level");
    const records::RecordArray<records::RoomStatic>& stored = records_.rooms[waypoint.room].statics;
    const auto at = [&](std::uint32_t index, WaypointStatus status, std::string why) {
        const records::RoomStatic placed = stored[index];
        Resolved resolved;
        resolved.status = status;
        resolved.room = waypoint.room;
        resolved.position = PositionOf(placed.position);
        resolved.index = index;
        resolved.mesh = placed.meshId;
        resolved.why = std::move(why);
        return resolved;
    };
    // `held` guards every read of stored[waypoint.index] below.
    const bool held = StaticWaypoint(records_, waypoint.room, waypoint.index).has_value();
    if (!waypoint.mesh) {
        if (!held) return Missing(waypoint, named + " is not in the level");
        const double away = Distance(PositionOf(stored[waypoint.index].position), waypoint.position);
        if (away <= kSameSpot) return at(waypoint.index, WaypointStatus::Found, "");
        return at(waypoint.index, WaypointStatus::Moved, named + " stands " + Units(away) + " away");
    }
    if (held) {
        const records::RoomStatic placed = stored[waypoint.index];
        if (placed.meshId == *waypoint.mesh && Distance(PositionOf(placed.position), waypoint.position) <= kSameSpot)
            return at(waypoint.index, WaypointStatus::Found, "");
    }
    // The key holds the room, so only statics of the waypoint's room with the saved mesh id are
    // candidates. The index returned is a place within that room, matching the s kept by the
    // constructor, so stored[*nearest] is valid.
    if (const std::optional<std::uint32_t> nearest =
            statics_.Nearest(StaticKey(waypoint.room, *waypoint.mesh), waypoint.position, kMovedRadius)) {
        const double away = Distance(PositionOf(stored[*nearest].position), waypoint.position);
        std::string why = *nearest == waypoint.index
                              ? named + " stands " + Units(away) + " away"
                              : "now static " + std::to_string(*nearest) + " of the room, " + Units(away) + " away";
        return at(*nearest, WaypointStatus::Moved, std::move(why));
    }
    std::string why = "no static mesh " + std::to_string(*waypoint.mesh) + " in room " + std::to_string(waypoint.room) +
                      " within 3 squares";
    if (!held) why = named + " is not in the level, and " + why;
    return Missing(waypoint, std::move(why));
}

Resolved RouteLevel::ResolveSquare(const Waypoint& waypoint) const {
    const std::string named = "square " + std::to_string(waypoint.square[0]) + ", " +
                              std::to_string(waypoint.square[1]) + " of room " + std::to_string(waypoint.room);
    if (waypoint.room >= records_.rooms.size())
        return Missing(waypoint, "room " + std::to_string(waypoint.room) + " is not in the level");
    const world::Square* square = SquareOf(hidden_, waypoint.room, waypoint.square[0], waypoint.square[1]);
    // SquareOf yields null when the room's grid does not hold that square.
    if (!square) return Missing(waypoint, named + " is not in the level");
    if (waypoint.kind == WaypointKind::Trigger && !HoldsTrigger(hidden_, *square))
        return Missing(waypoint, named + " holds no trigger");
    const records::RoomRecords& room = records_.rooms[waypoint.room];
    Resolved resolved = Missing(waypoint, "");
    // The square's centre becomes the result's place even when it is found, so its height comes
    // from the level as it is now.
    resolved.position = SquareCentre(room, *square);
    // Where it stood lies on the square, within a unit: its floor may have
    // changed height, the square has not moved.
    const std::int64_t left = std::int64_t{room.originX} + std::int64_t{square->x} * kSquareUnits;
    const std::int64_t front = std::int64_t{room.originZ} + std::int64_t{square->z} * kSquareUnits;
    const bool on = waypoint.position.x >= left - kSameSpot && waypoint.position.x <= left + kSquareUnits + kSameSpot &&
                    waypoint.position.z >= front - kSameSpot && waypoint.position.z <= front + kSquareUnits + kSameSpot;
    // Only x and z are tested, so a change of floor height alone never makes a square moved.
    resolved.status = on ? WaypointStatus::Found : WaypointStatus::Moved;
    if (!on)
        resolved.why = "room " + std::to_string(waypoint.room) + " has moved: the square is " +
                       Units(Distance(resolved.position, waypoint.position)) + " away";
    return resolved;
}

std::vector<Resolved> ResolveRoute(const Route& route, const RouteLevel& level) {
    std::vector<Resolved> resolved;
    resolved.reserve(route.waypoints.size());
    // One result per waypoint, in route order, so result i belongs to route.waypoints[i].
    for (const Waypoint& waypoint : route.waypoints) resolved.push_back(level.Resolve(waypoint));
    return resolved;
}

Waypoint AsItStandsNow(const Waypoint& waypoint, const Resolved& resolved) {
    Waypoint now = waypoint;
    // A missing waypoint is returned untouched, keeping its saved data. Found and moved ones both
    // take the level's room and place.
    if (resolved.status == WaypointStatus::Missing) return now;
    now.room = resolved.room;
    now.position = resolved.position;
    // Only items and statics carry ids to replace; a square, trigger or point takes just the room
    // and place, which for a square is its centre.
    if (waypoint.kind == WaypointKind::Item) {
        now.item = resolved.item;
        now.type = resolved.type;
    } else if (waypoint.kind == WaypointKind::Static) {
        now.index = resolved.index;
        now.mesh = resolved.mesh;
    }
    return now;
}

LevelMatch MatchLevel(const Route& route, const std::string& levelSha256) {
    // An empty digest on either side gives Unknown instead of a comparison; otherwise the two
    // digest strings must match exactly.
    if (!route.level || route.level->sha256.empty() || levelSha256.empty()) return LevelMatch::Unknown;
    return route.level->sha256 == levelSha256 ? LevelMatch::Same : LevelMatch::Other;
}

}  // namespace route
