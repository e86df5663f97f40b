// Picking: what a pixel of the level view's picture of the whole large
// level shows (the ray through it met against every room, static mesh and
// item, clear texels seen through), for a grid of pixels across the
// starting view, on one core.
#pragma once

#include <cstddef>

#include "level_files.h"

namespace bench_names {
inline constexpr const char* kPickLarge = "pick/large";
}  // namespace bench_names

// Pixels one iteration of the picking benchmark picks.
inline constexpr std::size_t kPickedPixels = 16 * 9;

void RegisterPickingBenchmarks(const BenchLevelFiles& files);
