// A level to look through a fixed camera with: a blue-floored room 4096
// square, item 0 (a strip along x, red with its +x tip yellow) in its
// middle, and camera 0 south of it and above, shown by the trigger on
// square (0, 0) with item 0 to look at. Shared by the renderer's tests
// and the level view window's.
#pragma once

#include <cstdint>

#include "level_records.h"

namespace looking_level {

inline constexpr std::int32_t kItemX = 2048, kItemZ = 2048;

level_writer::Level Description();

}  // namespace looking_level
