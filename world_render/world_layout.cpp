#include "world_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Shades run from 0 (full light) to 8191 (darkest); the darkest keeps a
// quarter of the light, so textures stay readable.
constexpr float kDarkestShade = 8191.0f;
constexpr float kShadeFloor = 0.25f;

// Items without a pose: an untextured diamond this many units from its
// centre to each point, standing on the item's position, in this tint.
constexpr float kMarkerRadius = 96.0f;
constexpr Rgb kMarkerTint{1.0f, 0.35f, 0.75f};

// Corner orders that split a face into triangles, clockwise as stored.
constexpr std::uint8_t kRectangleCorners[6] = {0, 1, 3, 1, 2, 3};
constexpr std::uint8_t kTriangleCorners[3] = {0, 1, 2};

using PassCounts = std::array<std::uint32_t, kPassCount>;

// Planning asks the regions (which look at the pages); writing asks what
// they found.
bool AlphaTested(const WorldFace& face, SeeThroughRegions* seeThrough) {
    return seeThrough == nullptr ? face.blend == BlendMode::AlphaTest : seeThrough->SeeThrough(face);
}
bool AlphaTested(const WorldFace& face, const SeeThroughRegions* seeThrough) {
    return seeThrough == nullptr ? face.blend == BlendMode::AlphaTest : seeThrough->Found(face);
}

template <class Regions>
FacePass PassOf(const WorldFace& face, Regions* seeThrough) {
    int pass = 0;
    if (face.blend == BlendMode::AlphaTest && AlphaTested(face, seeThrough)) pass = 2;
    if (face.blend == BlendMode::Additive) pass = 4;
    return static_cast<FacePass>(pass + (face.doubleSided ? 1 : 0));
}

PassCounts CountCorners(const std::vector<WorldFace>& faces, SeeThroughRegions* seeThrough) {
    PassCounts counts{};
    for (const WorldFace& face : faces)
        counts[static_cast<int>(PassOf(face, seeThrough))] += face.cornerCount == 4 ? 6 : 3;
    return counts;
}

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::uint8_t NormalByte(float component) {
    return static_cast<std::uint8_t>(128 + std::lround(std::clamp(component, -1.0f, 1.0f) * 127.0f));
}

// A diamond of six points about (0, -radius, 0), its eight faces clockwise
// seen from outside, lit from its normals.
WorldMesh MarkerMesh() {
    const float r = kMarkerRadius;
    WorldMesh mesh;
    mesh.vertices = {{0, -2 * r, 0}, {0, 0, 0}, {r, -r, 0}, {0, -r, r}, {-r, -r, 0}, {0, -r, -r}};
    mesh.normals = {{0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    for (const Vec3& v : mesh.vertices) mesh.bounds.Add(v);
    for (std::uint16_t k = 0; k < 4; ++k) {
        const auto a = static_cast<std::uint16_t>(2 + k), b = static_cast<std::uint16_t>(2 + (k + 1) % 4);
        WorldFace top, bottom;
        top.corners = {0, b, a, a};
        bottom.corners = {1, a, b, b};
        mesh.faces.push_back(top);
        mesh.faces.push_back(bottom);
    }
    return mesh;
}

InstanceRecord Instance(const Affine& transform, const Rgb& tint) {
    InstanceRecord record{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) record.rows[row][column] = transform.m[row][column];
    record.tint[0] = Channel(tint.r);
    record.tint[1] = Channel(tint.g);
    record.tint[2] = Channel(tint.b);
    record.tint[3] = 255;
    return record;
}

Bounds PlacedBounds(const Bounds& own, const Affine& transform) {
    Bounds placed;
    if (own.empty()) return placed;
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner{k & 1 ? own.max.x : own.min.x, k & 2 ? own.max.y : own.min.y, k & 4 ? own.max.z : own.min.z};
        placed.Add(TransformPoint(transform, corner));
    }
    return placed;
}

// The meshes a layout stores, by slot: the world's, then the marker.
class MeshSlots {
public:
    explicit MeshSlots(const World& world) : world_(world), marker_(MarkerMesh()) {}
    std::size_t Count() const { return world_.meshes.size() + 1; }
    std::uint32_t Marker() const { return static_cast<std::uint32_t>(world_.meshes.size()); }
    const WorldMesh& operator[](std::size_t slot) const {
        return slot < world_.meshes.size() ? world_.meshes[slot] : marker_;
    }

private:
    const World& world_;
    WorldMesh marker_;
};

// A room's or a mesh's vertex with its light bytes (see WorldVertex).
struct LitPoint {
    float x, y, z;
    std::uint8_t light[4];
};

// Writes a face's corners from its owner's lit points at the cursor of
// the face's pass.
inline void WriteFace(const WorldFace& face, const LitPoint* points, const SeeThroughRegions* seeThrough,
                      std::array<WorldVertex*, kPassCount>& cursors) {
    WorldVertex*& at = cursors[static_cast<int>(PassOf(face, seeThrough))];
    const bool rectangle = face.cornerCount == 4;
    const std::uint8_t* order = rectangle ? kRectangleCorners : kTriangleCorners;
    const std::uint16_t layer = face.page == kNoPage ? kNoLayer : face.page;
    const int corners = rectangle ? 6 : 3;
    for (int k = 0; k < corners; ++k) {
        const std::uint8_t corner = order[k];
        const LitPoint& p = points[face.corners[corner]];
        WorldVertex& v = at[k];
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.u = face.uv[corner].x;
        v.v = face.uv[corner].y;
        v.layer = layer;
        v.r = p.light[0];
        v.g = p.light[1];
        v.b = p.light[2];
        v.a = p.light[3];
    }
    at += corners;
}

}  // namespace

WorldLayout PlanWorld(const World& world, ProblemList* problems, std::size_t placedTriangleBudget,
                      const PageSet* pages) {
    WorldLayout layout;
    if (pages != nullptr) layout.seeThrough.emplace(*pages);
    SeeThroughRegions* seeThrough = layout.seeThrough ? &*layout.seeThrough : nullptr;
    const MeshSlots meshes(world);
    const std::size_t roomCount = world.rooms.size();

    // Which placements fit the budget, in order: statics, then items.
    std::vector<PassCounts> meshCorners(meshes.Count());
    std::vector<std::size_t> meshTriangles(meshes.Count(), 0);
    for (std::size_t slot = 0; slot < meshes.Count(); ++slot) {
        meshCorners[slot] = CountCorners(meshes[slot].faces, seeThrough);
        for (std::uint32_t corners : meshCorners[slot]) meshTriangles[slot] += corners / 3;
    }
    std::vector<bool> used(meshes.Count(), false);
    bool spent = false;
    const auto place = [&](std::uint32_t slot, std::uint32_t room, PartKind kind, const Affine& transform,
                           const Rgb& tint) {
        const auto group = static_cast<std::uint32_t>(room * 3 + static_cast<std::uint32_t>(kind));
        layout.placed.push_back(
            PlacedMesh{slot, group, Instance(transform, tint), PlacedBounds(meshes[slot].bounds, transform)});
        used[slot] = true;
    };
    const auto fits = [&](std::size_t triangles) {
        if (spent || layout.placedTriangles + triangles > placedTriangleBudget) {
            spent = true;
            return false;
        }
        layout.placedTriangles += triangles;
        return true;
    };
    for (const StaticPlacement& placement : world.statics) {
        if (placement.room >= roomCount || placement.mesh >= world.meshes.size()) continue;
        if (meshTriangles[placement.mesh] == 0 || !fits(meshTriangles[placement.mesh])) continue;
        place(placement.mesh, placement.room, PartKind::StaticMesh, placement.transform, placement.colour);
    }
    for (const ItemPlacement& item : world.items) {
        if (item.room >= roomCount) continue;
        const bool posed = item.pose >= 0 && static_cast<std::size_t>(item.pose) < world.poses.size();
        if (!posed) {
            if (fits(meshTriangles[meshes.Marker()]))
                place(meshes.Marker(), item.room, PartKind::Item, Translation(item.position), kMarkerTint);
            continue;
        }
        const MoveablePose& pose = world.poses[static_cast<std::size_t>(item.pose)];
        std::size_t triangles = 0;
        for (const PosedMesh& posedMesh : pose.meshes)
            triangles += posedMesh.mesh < world.meshes.size() ? meshTriangles[posedMesh.mesh] : 0;
        if (!fits(triangles)) continue;
        for (const PosedMesh& posedMesh : pose.meshes) {
            if (posedMesh.mesh >= world.meshes.size() || meshTriangles[posedMesh.mesh] == 0) continue;
            place(posedMesh.mesh, item.room, PartKind::Item, item.transform * posedMesh.transform, Rgb{});
        }
    }
    if (spent && problems != nullptr) {
        problems->Add(world_render_problem::kPlacedBudgetSpent,
                      [&] { return std::to_string(layout.placedTriangles) + " triangles placed"; });
    }
    std::stable_sort(layout.placed.begin(), layout.placed.end(),
                     [](const PlacedMesh& a, const PlacedMesh& b) { return a.mesh < b.mesh; });

    // Rooms and their groups.
    layout.rooms.reserve(roomCount);
    layout.groups.reserve(roomCount * 3);
    std::vector<PassCounts> roomCorners(roomCount);
    for (std::size_t r = 0; r < roomCount; ++r) {
        const WorldRoom& room = world.rooms[r];
        layout.rooms.push_back(RoomStates{RoomShown(room, false), RoomShown(room, true)});
        const auto index = static_cast<std::uint32_t>(r);
        layout.groups.push_back(DrawGroup{index, PartKind::Room, room.bounds});
        layout.groups.push_back(DrawGroup{index, PartKind::StaticMesh, Bounds{}});
        layout.groups.push_back(DrawGroup{index, PartKind::Item, Bounds{}});
        roomCorners[r] = CountCorners(room.faces, seeThrough);
        layout.bounds.Add(room.bounds);
    }
    for (const PlacedMesh& placed : layout.placed) {
        layout.groups[placed.group].bounds.Add(placed.bounds);
        layout.bounds.Add(placed.bounds);
    }

    // The buffer, pass by pass: the rooms' corners, then the used meshes'.
    layout.meshRanges.assign(meshes.Count(), std::array<CornerRange, kPassCount>{});
    std::size_t cursor = 0;
    for (int p = 0; p < kPassCount; ++p) {
        for (std::size_t r = 0; r < roomCount; ++r) {
            const std::uint32_t count = roomCorners[r][p];
            if (count == 0) continue;
            layout.roomRanges[p].push_back(
                RoomRange{static_cast<std::uint32_t>(r * 3), CornerRange{static_cast<std::uint32_t>(cursor), count}});
            cursor += count;
        }
        for (std::size_t slot = 0; slot < meshes.Count(); ++slot) {
            if (!used[slot]) continue;
            layout.meshRanges[slot][p] = CornerRange{static_cast<std::uint32_t>(cursor), meshCorners[slot][p]};
            cursor += meshCorners[slot][p];
        }
    }
    layout.corners = cursor;
    if (seeThrough != nullptr) seeThrough->Seal();
    return layout;
}

void WriteCorners(const World& world, const WorldLayout& layout, WorldVertex* out) {
    const SeeThroughRegions* seeThrough = layout.seeThrough ? &*layout.seeThrough : nullptr;
    const MeshSlots meshes(world);
    std::vector<LitPoint> points;
    std::array<WorldVertex*, kPassCount> cursors{};

    // Rooms: each pass's cursor starts at the room's range there.
    std::array<std::size_t, kPassCount> next{};
    for (std::size_t r = 0; r < world.rooms.size() && r < layout.rooms.size(); ++r) {
        const auto group = static_cast<std::uint32_t>(r * 3);
        for (int p = 0; p < kPassCount; ++p) {
            const auto& ranges = layout.roomRanges[p];
            if (next[p] < ranges.size() && ranges[next[p]].group == group)
                cursors[p] = out + ranges[next[p]++].corners.first;
        }
        const WorldRoom& room = world.rooms[r];
        points.resize(room.vertices.size());
        for (std::size_t i = 0; i < room.vertices.size(); ++i) {
            const RoomVertex& v = room.vertices[i];
            points[i] = LitPoint{v.position.x,
                                 v.position.y,
                                 v.position.z,
                                 {Channel(v.colour.r), Channel(v.colour.g), Channel(v.colour.b), 255}};
        }
        for (const WorldFace& face : room.faces) WriteFace(face, points.data(), seeThrough, cursors);
    }

    // Meshes in their own frame, with normals or light.
    for (std::size_t slot = 0; slot < meshes.Count() && slot < layout.meshRanges.size(); ++slot) {
        const std::array<CornerRange, kPassCount>& ranges = layout.meshRanges[slot];
        bool stored = false;
        for (int p = 0; p < kPassCount; ++p) {
            cursors[p] = out + ranges[p].first;
            stored = stored || ranges[p].count > 0;
        }
        if (!stored) continue;
        const WorldMesh& mesh = meshes[slot];
        const std::size_t count = mesh.vertices.size();
        const bool normals = mesh.normals.size() == count, shades = mesh.shades.size() == count;
        points.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            LitPoint& point = points[i];
            point.x = mesh.vertices[i].x;
            point.y = mesh.vertices[i].y;
            point.z = mesh.vertices[i].z;
            if (normals) {
                const Vec3& n = mesh.normals[i];
                point.light[0] = NormalByte(n.x);
                point.light[1] = NormalByte(n.y);
                point.light[2] = NormalByte(n.z);
                point.light[3] = 0;
                continue;
            }
            float light = 1.0f;
            if (shades) {
                const float shade = std::clamp(static_cast<float>(mesh.shades[i]), 0.0f, kDarkestShade);
                light = kShadeFloor + (1.0f - kShadeFloor) * (1.0f - shade / kDarkestShade);
            }
            const std::uint8_t channel = Channel(light);
            point.light[0] = point.light[1] = point.light[2] = channel;
            point.light[3] = 255;
        }
        for (const WorldFace& face : mesh.faces) WriteFace(face, points.data(), seeThrough, cursors);
    }
}
