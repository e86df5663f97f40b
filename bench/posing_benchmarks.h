// Posing: the moveable with the most meshes of the large level, posed at
// every tick of each of its animations, one mesh matrix per mesh, on one
// core.
#pragma once

#include <cstddef>

#include "level_files.h"

namespace bench_names {
inline constexpr const char* kPosingLarge = "posing/large";
}  // namespace bench_names

// Mesh matrices one iteration of the posing benchmark makes (0 before it
// is registered, or when the level cannot be read).
std::size_t PosedMatricesPerIteration();

void RegisterPosingBenchmarks(const BenchLevelFiles& files);
