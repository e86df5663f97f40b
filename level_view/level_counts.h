// What a level holds, as the level view's status line counts it.
#pragma once

#include <cstddef>
#include <string>

#include "world/world.h"

struct LevelCounts {
    std::size_t rooms = 0;
    std::size_t roomFaces = 0;
    std::size_t statics = 0;
    std::size_t items = 0;
    std::size_t markers = 0;  // items without a pose, drawn as markers
    std::size_t alternatePairs = 0;
};

LevelCounts CountLevel(const World& world);

// "4 rooms (378 faces), 12 static meshes, 4 items, 1 alternate room"
std::string DescribeCounts(const LevelCounts& counts);
