// One frame of the moveable with the most polygons of the large level, as
// the frame renderer draws it (clear, Draw, present), and its floor.
#pragma once

#include "level_files.h"
#include "offscreen_viewer.h"

namespace bench_names {
inline constexpr const char* kFrameMoveable = "frame/moveable";
inline constexpr const char* kFrameFloor = "frame/floor";
}  // namespace bench_names

void RegisterFrameBenchmarks(const BenchLevelFiles& files, OffscreenDevice* viewer);
