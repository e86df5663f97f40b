// Questions asked of a decoded world: which room holds a point, and what a
// ray meets first (for picking what lies under the pointer).
#pragma once

#include <cstdint>
#include <optional>

#include "page_set.h"
#include "world.h"

namespace world {

// The room shown in the given state whose box holds `point` (the smallest
// such box); nothing when none does.
std::optional<std::uint32_t> RoomAt(const World& world, const Vec3& point, bool alternateState);

enum class HitKind : std::uint8_t { Room, Static, Item };

struct RayHit {
    HitKind kind = HitKind::Room;
    std::uint32_t index = 0;  // the room's index, or the placement's in World::statics or World::items
    std::uint32_t room = 0;   // the room it lies in
    std::uint16_t part = 0;   // the moveable's mesh, for an item
    std::uint32_t face = 0;   // in its room's or its mesh's faces
    float distance = 0;       // along the ray, in units of its direction's length
    Vec3 point;               // where the ray meets it
};

// The nearest face that the ray from `origin` along `direction` meets in
// front of `origin`, among the rooms shown in the given state and the
// static meshes and posed items in them. A face seen from its back is met
// only when it is double-sided. Items shown as markers are not met. With
// the pages the view draws, a clear texel of an alpha-tested face is not
// met either, as the view does not draw it.
std::optional<RayHit> CastRay(const World& world, const Vec3& origin, const Vec3& direction, bool alternateState,
                              const PageSet* pages = nullptr);

}  // namespace world
