// The routes the route benchmarks draw and open, made from a level's
// records: one a user could make, walked room by room, and the scattered
// worst case, whose legs cross the whole level.
#pragma once

#include <cstddef>
#include <vector>

#include "records/level_records.h"
#include "route/route.h"
#include "world/hidden_data.h"

// Room after room in the order a walk through their openings reaches them
// (breadth first from the first room), each room's items, static meshes
// and squares one can stand on in turn; the squares spread evenly over the
// whole level, as many as make `most` waypoints with the items and static
// meshes, so that the route goes through every room. No two waypoints
// stand at one place, so no leg is walked twice.
std::vector<route::Waypoint> WalkedRoute(const records::LevelRecords& records, const world::HiddenData& hidden,
                                         std::size_t most);

// `most` waypoints in an order no one walks: an item, a static mesh of
// room n % rooms, a point of that room, in turn, so that nearly every leg
// crosses the level (and many legs are walked again).
std::vector<route::Waypoint> ScatteredRoute(const records::LevelRecords& records, std::size_t most);
