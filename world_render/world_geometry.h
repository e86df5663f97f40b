// The level's triangles in the layout the renderer uploads: one array of
// corners per pass, and within it the triangles of each room, then its
// placed static meshes, then its items, so that what a frame leaves out
// (a hidden kind, a room of the other alternate state, a room out of
// sight) is a gap between ranges. Static meshes and items are placed here
// once, in world coordinates, and lit: from their normals by a fixed light
// from above, or by their shades. Items without a pose are small markers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objects/model_problems.h"
#include "world/world.h"
#include "world_vertex.h"

enum class PartKind : std::uint8_t { Room, StaticMesh, Item };

// The triangles of one kind in one room.
struct DrawGroup {
    std::uint32_t room = 0;
    PartKind kind = PartKind::Room;
    Bounds bounds;
};

// A run of corners of one group within one pass's array.
struct GroupRange {
    std::uint32_t group = 0;
    std::uint32_t first = 0;  // corner index in the pass
    std::uint32_t count = 0;  // corners
};

struct RoomStates {
    bool normal = true;     // drawn in the normal state
    bool alternate = true;  // drawn in the alternate state
};

struct WorldGeometry {
    std::array<std::vector<WorldVertex>, kPassCount> passes;
    std::array<std::vector<GroupRange>, kPassCount> ranges;  // in corner order, one per non-empty group
    std::vector<DrawGroup> groups;
    std::vector<RoomStates> rooms;  // by room index
    std::uint32_t pageCount = 0;    // pages the layers may name
    Bounds bounds;                  // of every corner

    std::size_t Corners() const;
};

// Placed triangles past this many corners are left out (and reported):
// about 160 MB of corners, far beyond a real level, but a hostile file
// can place a large mesh many thousand times.
inline constexpr std::size_t kDefaultCornerBudget = std::size_t{8} << 20;

// Reports a budget that runs out in `problems` (may be null).
WorldGeometry BuildWorldGeometry(const World& world, ModelProblems* problems = nullptr,
                                 std::size_t cornerBudget = kDefaultCornerBudget);

namespace world_render_problem {
inline constexpr std::string_view kCornerBudgetSpent =
    "The level view places more triangles than it can hold: the static meshes and items past the limit are not drawn";
}  // namespace world_render_problem
