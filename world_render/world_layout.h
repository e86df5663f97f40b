// The level's triangles laid out for the level view's buffers. Room faces
// are stored in world coordinates, lit by their vertices. Every mesh that
// a static mesh or an item uses is stored once, in its own frame, with its
// normals (lit by a fixed light from above) or its shades; each placement
// of it is an instance: its matrix, its tint, its room. Items without a
// pose place a small marker mesh. The buffer runs pass by pass (see
// FacePass), each pass holding every room's corners, then every mesh's,
// so that a frame draws each pass's shown rooms in one multi-draw and its
// shown instances in one indirect multi-draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "level/problem_list.h"
#include "see_through.h"
#include "world/world.h"
#include "world_vertex.h"

enum class PartKind : std::uint8_t { Room, StaticMesh, Item };

// What a room, or the static meshes or items in it, take up.
struct DrawGroup {
    std::uint32_t room = 0;
    PartKind kind = PartKind::Room;
    Bounds bounds;
};

// A run of corners in the buffer.
struct CornerRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// A room's corners of one pass.
struct RoomRange {
    std::uint32_t group = 0;
    CornerRange corners;
};

struct PlacedMesh {
    std::uint32_t mesh = 0;   // slot: a world mesh's position, or the marker's
    std::uint32_t group = 0;  // the static meshes or the items of its room
    InstanceRecord instance{};
    Bounds bounds;  // in the world
};

struct RoomStates {
    bool normal = true;     // drawn in the normal state
    bool alternate = true;  // drawn in the alternate state
};

struct WorldLayout {
    std::array<std::vector<RoomRange>, kPassCount> roomRanges;
    // By mesh slot: the world's meshes, then the marker.
    std::vector<std::array<CornerRange, kPassCount>> meshRanges;
    std::vector<PlacedMesh> placed;   // ordered by mesh slot
    std::vector<DrawGroup> groups;    // three a room: its faces, its static meshes, its items
    std::vector<RoomStates> rooms;    // by room index
    std::size_t corners = 0;          // in the whole buffer
    std::size_t placedTriangles = 0;  // drawn when every placement shows
    Bounds bounds;                    // of the rooms and the placed meshes
    // Which alpha-tested faces were laid out as such (empty: all).
    std::optional<SeeThroughRegions> seeThrough;
};

// Placements past this many triangles in all are left out (and
// reported): a real level places a few hundred thousand, but a small
// hostile file can place a large mesh many thousand times, and each frame
// would draw them all.
inline constexpr std::size_t kDefaultPlacedTriangles = std::size_t{16} << 20;

// Reports a budget that runs out in `problems` (may be null). With the
// pages, alpha-tested faces whose region is opaque throughout are laid
// out as opaque ones (what was found is kept in the layout).
WorldLayout PlanWorld(const World& world, ProblemList* problems = nullptr,
                      std::size_t placedTriangleBudget = kDefaultPlacedTriangles, const PageSet* pages = nullptr);
// Writes the layout's `corners` corners to `out`.
void WriteCorners(const World& world, const WorldLayout& layout, WorldVertex* out);

namespace world_render_problem {
inline constexpr std::string_view kPlacedBudgetSpent =
    "The level places more triangles than the level view draws: the static meshes and items past the limit are not "
    "drawn";
}  // namespace world_render_problem
