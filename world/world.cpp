/*
 * Growing a Bounds box by points or by other boxes, and naming blend modes.
 */
#include "world.h"

#include <algorithm>

namespace world {

void Bounds::Add(const Vec3& p) {
    min = Vec3{std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = Vec3{std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::Add(const Bounds& other) {
    // An empty box still holds its float-extreme sentinels; adding them would stretch this box
    // across the whole float range.
    if (other.empty()) return;
    Add(other.min);
    Add(other.max);
}

const char* BlendName(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            return "opaque";
        case BlendMode::AlphaTest:
            return "alpha-tested";
        case BlendMode::Additive:
            // Additive falls through to the final return, which also names any value outside the
            // enumerators.
            break;
    }
    return "additive";
}

}  // namespace world
