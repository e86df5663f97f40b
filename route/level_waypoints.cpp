/*
 * Builds route waypoints of each kind from level records and the world's hidden square data. Each
 * builder returns nullopt when its room, item, static or square lies outside the records. Items
 * and statics whose placement number reaches world::kMostPlacements are refused too. Square and
 * trigger waypoints share one builder: it locates the square, checks for a trigger entry when
 * asked, and places the waypoint at the square's centre.
 */
#include "route/level_waypoints.h"

#include <algorithm>

#include "world/world.h"

namespace route {

namespace {

Position PositionOf(const records::Point& point) {
    return Position{point.x, point.y, point.z};
}

// Static meshes are counted in room order, as the world places them.
bool StaticNamed(const records::LevelRecords& level, std::uint32_t room, std::uint32_t index) {
    // Bounds are checked first so that rooms[room].statics can be read safely.
    if (room >= level.rooms.size() || index >= level.rooms[room].statics.size()) return false;
    std::size_t before = 0;
    // The count stops once it reaches the cap, since the answer is then false anyway. For example,
    // with 3 statics in room 0, static 2 of room 1 is placement 5.
    for (std::uint32_t r = 0; r < room && before < world::kMostPlacements; ++r) before += level.rooms[r].statics.size();
    return before + index < world::kMostPlacements;
}

std::optional<Waypoint> SquareOrTrigger(const records::LevelRecords& level, const world::HiddenData& hidden,
                                        std::uint32_t room, std::uint32_t x, std::uint32_t z, WaypointKind kind) {
    const world::Square* square = SquareOf(hidden, room, x, z);
    // SquareOf checks only the hidden rooms, and SquareCentre reads level.rooms[room], so the
    // level's room count is checked here as well.
    if (!square || room >= level.rooms.size()) return std::nullopt;
    if (kind == WaypointKind::Trigger && !HoldsTrigger(hidden, *square)) return std::nullopt;
    Waypoint waypoint;
    waypoint.kind = kind;
    waypoint.room = room;
    waypoint.square = {x, z};
    waypoint.position = SquareCentre(level.rooms[room], *square);
    return waypoint;
}

}  // namespace

std::size_t ItemsNamed(const records::LevelRecords& level) {
    // Items past the cap are never named, whatever their index.
    return std::min(level.items.size(), world::kMostPlacements);
}

std::optional<Waypoint> ItemWaypoint(const records::LevelRecords& level, std::uint32_t item) {
    if (item >= ItemsNamed(level)) return std::nullopt;
    const records::Item stored = level.items[item];
    Waypoint waypoint;
    waypoint.kind = WaypointKind::Item;
    // A negative stored room becomes room 0.
    waypoint.room = static_cast<std::uint32_t>(std::max<std::int16_t>(stored.room, 0));
    waypoint.position = PositionOf(stored.position);
    waypoint.item = item;
    waypoint.type = stored.type;
    return waypoint;
}

std::optional<Waypoint> StaticWaypoint(const records::LevelRecords& level, std::uint32_t room, std::uint32_t index) {
    if (!StaticNamed(level, room, index)) return std::nullopt;
    const records::RoomStatic stored = level.rooms[room].statics[index];
    Waypoint waypoint;
    waypoint.kind = WaypointKind::Static;
    waypoint.room = room;
    waypoint.position = PositionOf(stored.position);
    waypoint.index = index;
    waypoint.mesh = stored.meshId;
    return waypoint;
}

std::optional<Waypoint> SquareWaypoint(const records::LevelRecords& level, const world::HiddenData& hidden,
                                       std::uint32_t room, std::uint32_t x, std::uint32_t z) {
    return SquareOrTrigger(level, hidden, room, x, z, WaypointKind::Square);
}

std::optional<Waypoint> TriggerWaypoint(const records::LevelRecords& level, const world::HiddenData& hidden,
                                        std::uint32_t room, std::uint32_t x, std::uint32_t z) {
    return SquareOrTrigger(level, hidden, room, x, z, WaypointKind::Trigger);
}

// The position is taken as given and is not checked against the room's extent.
std::optional<Waypoint> PointWaypoint(const records::LevelRecords& level, std::uint32_t room, const Position& at) {
    if (room >= level.rooms.size()) return std::nullopt;
    Waypoint waypoint;
    waypoint.kind = WaypointKind::Point;
    waypoint.room = room;
    waypoint.position = at;
    return waypoint;
}

const world::Square* SquareOf(const world::HiddenData& hidden, std::uint32_t room, std::uint32_t x, std::uint32_t z) {
    if (room >= hidden.rooms.size()) return nullptr;
    const world::RoomSquares& squares = hidden.rooms[room];
    if (x >= squares.xCount || z >= squares.zCount) return nullptr;
    // Squares are stored x-major. For example, x 2 and z 3 with a zCount of 5 give entry 13.
    const std::size_t at = std::size_t{x} * squares.zCount + z;
    // A squares vector shorter than xCount times zCount yields null for the missing entries.
    return at < squares.squares.size() ? &squares.squares[at] : nullptr;
}

// Looks through the square's entryCount entries starting at firstEntry and stops at the first
// trigger function.
bool HoldsTrigger(const world::HiddenData& hidden, const world::Square& square) {
    for (std::uint32_t e = 0; e < square.entryCount; ++e)
        if (hidden.entries[square.firstEntry + e].function == world::floor_function::kTrigger) return true;
    return false;
}

Position SquareCentre(const records::RoomRecords& room, const world::Square& square) {
    // The arithmetic is 64-bit so that origin plus offset cannot overflow. Square x 2 lands at
    // originX plus two and a half squares.
    const std::int64_t x = std::int64_t{room.originX} + std::int64_t{square.x} * kSquareUnits + kSquareUnits / 2;
    const std::int64_t z = std::int64_t{room.originZ} + std::int64_t{square.z} * kSquareUnits + kSquareUnits / 2;
    // A floor equal to kWallHeight has no height step, so the room's bottom is used instead.
    const std::int64_t y =
        square.floor == world::kWallHeight ? room.yBottom : std::int64_t{square.floor} * world::kHeightStepUnits;
    // Each coordinate is clamped to the int32 range before narrowing.
    const auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return Position{clamp(x), clamp(y), clamp(z)};
}

}  // namespace route
