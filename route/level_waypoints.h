// Waypoints made from what a level holds as it stands, to add to a route:
// an item, a static mesh, a square, a trigger's square, a point of a room.
// Each takes its place from the level; nothing when the level does not
// hold what is named.
#pragma once

#include <cstdint>
#include <optional>

#include "records/level_records.h"
#include "route/route.h"
#include "world/hidden_data.h"

namespace route {

// Items and static meshes past the first kMostPlacements of each are left
// out of the level's world, and of what a route names.
std::size_t ItemsNamed(const records::LevelRecords& level);

std::optional<Waypoint> ItemWaypoint(const records::LevelRecords& level, std::uint32_t item);
std::optional<Waypoint> StaticWaypoint(const records::LevelRecords& level, std::uint32_t room, std::uint32_t index);
// A square of the room's grid, and a trigger: a square whose floor data
// holds a trigger.
std::optional<Waypoint> SquareWaypoint(const records::LevelRecords& level, const world::HiddenData& hidden,
                                       std::uint32_t room, std::uint32_t x, std::uint32_t z);
std::optional<Waypoint> TriggerWaypoint(const records::LevelRecords& level, const world::HiddenData& hidden,
                                        std::uint32_t room, std::uint32_t x, std::uint32_t z);
std::optional<Waypoint> PointWaypoint(const records::LevelRecords& level, std::uint32_t room, const Position& at);

// The square (x, z) of `room`, when the hidden data holds it.
const world::Square* SquareOf(const world::HiddenData& hidden, std::uint32_t room, std::uint32_t x, std::uint32_t z);
// Whether its floor data holds a trigger.
bool HoldsTrigger(const world::HiddenData& hidden, const world::Square& square);
// The middle of the square on its floor (the room's floor when the square
// is a wall).
Position SquareCentre(const records::RoomRecords& room, const world::Square& square);

}  // namespace route
