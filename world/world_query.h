// Questions asked of a decoded world: which room holds a point, and what a
// ray meets first (for picking what lies under the pointer).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "page_set.h"
#include "world.h"

namespace world {

// The room shown in the given state whose box holds `point` (the smallest
// such box); nothing when none does.
std::optional<std::uint32_t> RoomAt(const World& world, const Vec3& point, bool alternateState);
// The same among the rooms `drawn` says (by room index; a room past its end is not).
std::optional<std::uint32_t> RoomAt(const World& world, const Vec3& point, const std::vector<bool>& drawn);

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

// A mesh of the world placed where a ray may meet it: a static mesh, or
// one part of an item as it is posed.
struct RayPlacement {
    HitKind kind = HitKind::Static;  // Static or Item
    std::uint32_t index = 0;         // in World::statics or World::items
    std::uint32_t room = 0;
    std::uint16_t part = 0;  // the moveable's mesh, for an item
    std::uint32_t mesh = 0;  // in World::meshes, or past them in RayTargets::viewMeshes
    Affine transform;        // rigid: the mesh's frame into the world
};

// What a ray may meet: the faces of the rooms `rooms` marks (by room
// index; a room past its end is not met) and the placements listed, met in
// their order (the first of two at the same distance wins). A view that
// draws meshes the world does not hold (the marker of an item without a
// pose) lists them in `viewMeshes`: a placement's mesh past the world's
// names one of these. The sprites listed (by index in World::sprites) are
// quads that turn with the viewer, met only when the ray is told how they
// face (SpriteFacing).
struct RayTargets {
    std::vector<bool> rooms;
    std::vector<RayPlacement> placements;
    std::vector<WorldMesh> viewMeshes;
    std::vector<std::uint32_t> sprites;
};

// How a view turns its sprites: each quad is set out from its point along
// the picture's right and down, unit vectors at right angles.
struct SpriteFacing {
    Vec3 right, down;
};

// The rooms shown in the given state, with the static meshes and the items
// (each in its pose) that stand in them, up to kMostPlacements placed
// meshes in that order and whole items at a time, as a view places them:
// a small hostile file may pose a moveable of thousands of meshes for each
// of hundreds of items. Items shown as markers are not met.
RayTargets TargetsInState(const World& world, bool alternateState);

// The nearest face of `targets` that the ray from `origin` along
// `direction` meets in front of `origin`. A face seen from its back is met
// only when it is double-sided. With the pages the view draws, a clear
// texel of an alpha-tested face is not met, as the view does not draw it.
// With `facing`, the sprites of `targets` are met as the view draws them
// (an item's as the item, a room's as its room with no face of its own),
// their clear texels seen through with the pages as the view discards them.
std::optional<RayHit> CastRay(const World& world, const Vec3& origin, const Vec3& direction, const RayTargets& targets,
                              const PageSet* pages = nullptr, const SpriteFacing* facing = nullptr);
// The same among TargetsInState(world, alternateState).
std::optional<RayHit> CastRay(const World& world, const Vec3& origin, const Vec3& direction, bool alternateState,
                              const PageSet* pages = nullptr);

}  // namespace world
