// A route of 10,000 waypoints over the large level: its file read and
// every waypoint resolved against the level, as File > "Open route..."
// does; and one edit of it (a waypoint added, one moved) with what the
// route tool makes again after each: the panel's rows as text, the lines
// drawn over the picture and the lengths. The frame with the route drawn
// over it is a level view benchmark (level_view_benchmarks.h).
#pragma once

#include <cstddef>
#include <vector>

#include "level_files.h"
#include "route/route.h"

namespace bench_names {
inline constexpr const char* kRouteLoad = "route/load and resolve 10000 waypoints, large";
inline constexpr const char* kRouteEdit = "route/two edits of 10000 waypoints";
}  // namespace bench_names

inline constexpr std::size_t kRouteWaypoints = 10000;
inline constexpr std::size_t kRouteEditsPerIteration = 2;

// The route's waypoints as a user could make them through the large level:
// room after room in the order a walk through their openings reaches them,
// each room's items, static meshes and a share of its squares in turn (the
// squares spread so that the route goes through every room), no two at the
// same place; at most kRouteWaypoints.
std::vector<route::Waypoint> BenchRouteWaypoints(const BenchLevelFile& file);
// The worst case: waypoints in an order no one walks, an item, a static
// mesh of room n % rooms, a point of that room, in turn, so that nearly
// every leg crosses the level (and many legs are walked again).
std::vector<route::Waypoint> ScatteredRouteWaypoints(const BenchLevelFile& file);

void RegisterRouteBenchmarks(const BenchLevelFiles& files);
