// What a decoded world holds, counted once for every report of it (the
// level view's status line, --info).
#pragma once

#include <cstddef>

#include "world.h"

namespace world {

struct WorldCounts {
    std::size_t rooms = 0;
    std::size_t roomFaces = 0;
    std::size_t statics = 0;  // placed in rooms
    std::size_t items = 0;
    std::size_t markers = 0;  // items without a pose, drawn as markers
    std::size_t alternatePairs = 0;
};

WorldCounts CountWorld(const World& world);

}  // namespace world
