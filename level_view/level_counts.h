// What a level holds, as the level view's status line counts it.
#pragma once

#include <string>

#include "world/world_counts.h"

// "4 rooms (378 faces), 12 static meshes, 4 items, 1 alternate room"
std::string DescribeCounts(const WorldCounts& counts);
