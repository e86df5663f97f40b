// The level view on the large level: decoding its world, laying out the
// triangles and uploading them with the pages (against opening the level)
// and the part of it that makes and writes the pages' smaller levels, and
// one frame of the whole level at 1280 x 720 against the same triangles
// drawn in one glDrawArrays with the same shader and pages; and the frame
// with every item animated, and the frame with its sprites and every marker
// and the square kinds drawn over it as the window draws them, against the
// frame of faces alone; and the frame of faces alone with a route of 10,000
// waypoints drawn over it (one walked room by room through the level, and
// the scattered worst case of route_benchmarks.h), so that against it the
// route's own cost shows. Then frames inside its rooms at 1024 x 768 from
// fixed viewpoints (inside_viewpoints.h), each through the openings and
// drawing every room in the frustum, and the walk through the openings
// alone from each.
#pragma once

#include <cstddef>
#include <string>

#include "level_files.h"
#include "offscreen_viewer.h"

namespace bench_names {
inline constexpr const char* kLevelViewUpload = "level_view_upload/large";
inline constexpr const char* kLevelViewMipmaps = "level_view_mipmaps/large";
inline constexpr const char* kLevelViewFrame = "level_view_frame/large";
inline constexpr const char* kLevelViewFloor = "level_view_floor/large";
inline constexpr const char* kLevelViewAnimatedFrame = "level_view_animated_frame/large";
inline constexpr const char* kLevelViewMarkedFrame = "level_view_marked_frame/large";
inline constexpr const char* kLevelViewRoutedFrame = "level_view_routed_frame/large";
inline constexpr const char* kLevelViewScatteredRouteFrame = "level_view_scattered_route_frame/large";
// The view frame and the routed frame drawn by turns, back to back: what
// the route adds, measured under the same load.
inline constexpr const char* kLevelViewRoutedPairs = "level_view_routed_pairs/large";
// Its counters: the routed frames' time over the view frames', by the
// clock and by the process's CPU.
inline constexpr const char* kAddedByRoute = "routed/view";
inline constexpr const char* kAddedByRouteCpu = "routed/view cpu";
inline constexpr const char* kLevelViewInsideFrame = "level_view_inside_frame/large";
inline constexpr const char* kLevelViewInsideAllFrame = "level_view_inside_all_frame/large";
// The walks through the openings from every viewpoint inside.
inline constexpr const char* kLevelViewInsideWalk = "level_view_inside_walk/large";
}  // namespace bench_names

inline constexpr std::size_t kInsideViewpoints = 20;
// The benchmark of the frame from viewpoint `viewpoint`, through the
// openings or drawing every room in the frustum.
std::string InsideFrameName(bool throughOpenings, std::size_t viewpoint);

void RegisterLevelViewBenchmarks(const BenchLevelFiles& files, OffscreenDevice* viewer);
