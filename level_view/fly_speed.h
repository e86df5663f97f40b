// How fast W/A/S/D/Q/E fly: as fast as what is looked at is far away, so
// that a second of W reaches it, but never slower than a floor square a
// second, nor faster than a quarter of the level's size a second (a level
// of hundreds of squares is crossed in seconds, a small one is not flown
// through at once).
#pragma once

#include "world/world.h"

namespace level_view {

// File units a second, before Shift's factor.
float FlySpeed(const world::Bounds& levelBounds, float distanceToFocus);

}  // namespace level_view
