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

// The routes of bench_route.h over the large level, kRouteWaypoints long:
// the walked one, which the figures use, and the scattered worst case.
std::vector<route::Waypoint> BenchRouteWaypoints(const BenchLevelFile& file);
std::vector<route::Waypoint> ScatteredRouteWaypoints(const BenchLevelFile& file);

void RegisterRouteBenchmarks(const BenchLevelFiles& files);
