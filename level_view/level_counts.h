// What a level holds, as the level view's status line counts it.
#pragma once

#include <string>

#include "world/world_counts.h"

namespace level_view {

// "4 rooms (378 faces), 12 static meshes, 4 items, 1 alternate room"
std::string DescribeCounts(const world::WorldCounts& counts);

}  // namespace level_view
