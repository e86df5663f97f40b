#include "fly_speed.h"

#include <algorithm>
#include <cmath>

namespace level_view {

namespace {

constexpr float kSlowest = 1024.0f;   // one floor square a second
constexpr float kLeastTop = 3072.0f;  // the top speed of a small level: three squares a second

}  // namespace

float FlySpeed(const world::Bounds& levelBounds, float distanceToFocus) {
    float size = 0;
    if (!levelBounds.empty()) {
        size = world::Length(levelBounds.max - levelBounds.min);
    }
    const float fastest = std::isfinite(size) ? std::max(kLeastTop, size / 4.0f) : kLeastTop;
    const float distance = std::isfinite(distanceToFocus) ? distanceToFocus : 0.0f;
    return std::clamp(distance, kSlowest, fastest);
}

}  // namespace level_view
