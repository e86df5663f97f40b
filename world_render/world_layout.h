// The level's faces and vertices laid out for the level view's buffers
// (see buffer_records.h). Room vertices are stored in world coordinates,
// lit by their light. Every mesh that a static mesh or an item uses is
// stored once, in its own frame, with its normals (lit by a fixed light
// from above) or its shades; each placement of it is an instance: its
// matrix, its tint, its room. Items without a pose place a small marker
// mesh, but those drawn as sprites. Each room, then each stored mesh, owns one stretch of the vertex
// buffer and one of the face buffer; its faces run there pass by pass
// (see FacePass), rectangles then triangles, so that a frame draws each
// pass's shown rooms and instances a few multi-draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "animated_texture_slots.h"
#include "buffer_records.h"
#include "face_work.h"
#include "level/problem_list.h"
#include "sprite_layout.h"
#include "world/page_set.h"
#include "world/world.h"

namespace world_render {

enum class PartKind : std::uint8_t { Room, StaticMesh, Item };

// What a room, or the static meshes or items in it, take up.
struct DrawGroup {
    std::uint32_t room = 0;
    PartKind kind = PartKind::Room;
    world::Bounds bounds;
};

// A run of face records in the face buffer.
struct FaceRun {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// A room's or a mesh's faces of each pass and shape.
using PassRuns = std::array<std::array<FaceRun, kShapeCount>, kPassCount>;

// Where a room's or a mesh's records lie; `stored` is false for one that
// is not in the buffers.
struct OwnerStorage {
    std::uint32_t vertexFirst = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t faceFirst = 0;
    bool stored = false;
};

struct PlacedMesh {
    std::uint32_t mesh = 0;       // slot: a world mesh's position, or the marker's
    std::uint32_t group = 0;      // the static meshes or the items of its room
    world::PlacementOwner owner;  // a marker is its item's part 0
    InstanceRecord instance{};
    world::Bounds bounds;  // in the world
};

struct RoomStates {
    bool normal = true;     // drawn in the normal state
    bool alternate = true;  // drawn in the alternate state
};

struct WorldLayout {
    std::vector<OwnerStorage> roomStorage;  // by room index
    // By mesh slot: the world's meshes, then the marker.
    std::vector<OwnerStorage> meshStorage;
    // Filled in by WriteWorld, by room index and by mesh slot.
    std::vector<PassRuns> roomRuns;
    std::vector<PassRuns> meshRuns;
    std::vector<PlacedMesh> placed;  // ordered by mesh slot
    // The placed meshes of world item i are placed[itemPlaced[k]] for k in
    // [itemPlacedFirst[i], itemPlacedFirst[i + 1]).
    std::vector<std::uint32_t> itemPlacedFirst;
    std::vector<std::uint32_t> itemPlaced;
    std::vector<world::Bounds> meshBounds;  // by mesh slot, in the mesh's own frame
    std::vector<DrawGroup> groups;          // three a room: its faces, its static meshes, its items
    std::vector<RoomStates> rooms;          // by room index
    // The page of each layer of the page array: the pages that the stored
    // rooms' and meshes' faces name, ascending, as many as the layers hold.
    std::vector<std::uint32_t> layerPages;
    std::vector<PlacedSprite> sprites;  // those on a page a layer holds
    AnimatedTextureSlots animated;
    std::size_t vertices = 0;         // in the whole vertex buffer
    std::size_t faces = 0;            // in the whole face buffer
    std::size_t roomTriangles = 0;    // of the rooms stored
    std::size_t placedTriangles = 0;  // drawn when every placement shows
    world::Bounds bounds;             // of the rooms and the placed meshes
};

// Placements past this many triangles in all are left out (and
// reported): a real level places a few hundred thousand, but a small
// hostile file can place a large mesh many thousand times, and each frame
// would draw them all.
inline constexpr std::size_t kDefaultPlacedTriangles = std::size_t{16} << 20;
// Placed meshes past this many are left out too: a real level places a
// few thousand, but a moveable of thousands of meshes placed by many items
// would take gigabytes of placements, each costing memory and a frame's
// work however small its mesh.
inline constexpr std::size_t kMostPlacedMeshes = std::size_t{1} << 16;
// Pages past this many that faces name are drawn untextured: a real
// level has a few dozen, at most a few hundred, and each layer takes
// 256 KiB of the array (a third more with its smaller levels).
inline constexpr std::size_t kMostPageLayers = 512;
// Each buffer's size when the driver's limit is not asked: the least a
// driver may offer for a buffer a shader reads.
inline constexpr std::size_t kDefaultBufferBytes = std::size_t{128} << 20;

// Rooms and meshes whose records would take either buffer past
// `bufferBytes`, and placements past the triangle budget or past
// kMostPlacedMeshes, are left out and reported in `problems`, as are the
// pages named past `layerLimit`.
WorldLayout PlanWorld(const world::World& world, ProblemList& problems,
                      std::size_t placedTriangleBudget = kDefaultPlacedTriangles,
                      std::size_t bufferBytes = kDefaultBufferBytes, std::size_t layerLimit = kMostPageLayers);

// The pages that faces name, ascending: those of the rooms and meshes
// `layout` stores, or of every room and mesh of the world when it is null;
// with the pages of every member of an animated group one of whose
// members is named, and the sprites' pages.
std::vector<std::uint32_t> NamedPages(const world::World& world, const WorldLayout* layout = nullptr);

// The instance record of a placement by `transform`, lit by `tint`.
InstanceRecord Instance(const world::Affine& transform, const world::Rgb& tint);
// The marker an item without a pose is drawn as: a diamond standing on the
// item's position.
world::WorldMesh ItemMarkerMesh();
// The box, in the world, of `own` (a mesh's bounds) placed by `transform`.
world::Bounds PlacedBounds(const world::Bounds& own, const world::Affine& transform);

// Writes the layout's `vertices` vertices and `faces` face records, on all
// cores, and fills in its runs. With the pages, alpha-tested faces whose
// region is opaque throughout are written as opaque ones. With `spheres`
// (`faces` of them), each face's sphere goes beside its record, for the
// bound on a frame's work. With `roomWritten`, each room's index is
// given to it on the thread that wrote the room, as soon as its records,
// spheres and runs are written (rooms on several threads at once).
void WriteWorld(const world::World& world, WorldLayout& layout, WorldVertex* vertices, FaceRecord* faces,
                const world::PageSet* pages = nullptr, FaceSphere* spheres = nullptr,
                const std::function<void(std::size_t room)>& roomWritten = {});

namespace problem {
inline constexpr std::string_view kPlacedBudgetSpent =
    "The level places more meshes or triangles than the level view draws: the static meshes and items past the "
    "limit are not drawn";
inline constexpr std::string_view kPagesPastLimit =
    "The level's faces use more texture pages than the level view holds: the faces on the pages past the limit are "
    "drawn without texture";
inline constexpr std::string_view kBufferFull =
    "The level has more faces or vertices than the level view's buffers hold: the rooms and meshes past the limit "
    "are not drawn";
}  // namespace problem

}  // namespace world_render
