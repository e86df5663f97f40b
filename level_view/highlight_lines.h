// The outlines that show what is under the pointer and what is selected:
// line segments in file coordinates, worked out from the world alone so
// that they are the same on any texture and can be checked without GL.
#pragma once

#include <cstddef>
#include <vector>

#include "world/world.h"
#include "world/world_query.h"

namespace level_view {

struct LineSegment {
    world::Vec3 from, to;
};

// A real level's openings, markers or marked squares take a few tens of
// thousands of lines at most; a file can claim millions. Each kind of
// overlay draws at most this many, so a frame's overlay stays cheap.
inline constexpr std::size_t kMostOverlayLines = std::size_t{1} << 18;

// What an outline goes around: the face met (a room's face, or the whole
// of a static mesh or item), or the thing as a whole (a room's box).
enum class OutlineOf { HitFace, Whole };

// The outline of a hit: a room's face as its polygon (or, whole, the
// room's box); a static mesh or an item as the box of its meshes, turned
// with it (an item drawn as a sprite, the box its picture turns in).
// Empty when the hit names nothing the world holds.
std::vector<LineSegment> HighlightLines(const world::World& world, const world::RayHit& hit, OutlineOf outline);

// The twelve edges of a box in file coordinates.
std::vector<LineSegment> BoxLines(const world::Bounds& box);

// Where a hit stands, to frame it: the room's, the static mesh's or the
// item's box in file coordinates; empty when it names nothing.
world::Bounds HitBounds(const world::World& world, const world::RayHit& hit);

}  // namespace level_view
