#include "highlight_lines.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace level_view {

namespace {

// An item drawn as a marker stands in a box this far from its position
// each way, as the marker is drawn.
constexpr float kMarkerReach = 96.0f;

// The eight corners of a box, bit 0 choosing x, bit 1 y, bit 2 z.
std::array<world::Vec3, 8> Corners(const world::Bounds& box) {
    std::array<world::Vec3, 8> corners;
    for (int c = 0; c < 8; ++c)
        corners[static_cast<std::size_t>(c)] = world::Vec3{
            (c & 1) ? box.max.x : box.min.x, (c & 2) ? box.max.y : box.min.y, (c & 4) ? box.max.z : box.min.z};
    return corners;
}

// The twelve edges of a box placed by `transform`.
void AddBox(const world::Bounds& box, const world::Affine& transform, std::vector<LineSegment>& lines) {
    if (box.empty()) return;
    std::array<world::Vec3, 8> corners = Corners(box);
    for (world::Vec3& corner : corners) corner = world::TransformPoint(transform, corner);
    for (int c = 0; c < 8; ++c)
        for (int bit : {1, 2, 4})
            if ((c & bit) == 0)
                lines.push_back(
                    LineSegment{corners[static_cast<std::size_t>(c)], corners[static_cast<std::size_t>(c | bit)]});
}

const world::WorldMesh* MeshOf(const world::World& world, std::uint32_t mesh) {
    return mesh < world.meshes.size() ? &world.meshes[mesh] : nullptr;
}

// An item's box in its own frame: its posed meshes', its sprite's (the
// picture standing on its place, as wide as it is each way, for the
// picture turns toward the viewer), or the marker's.
world::Bounds ItemBox(const world::World& world, std::size_t index) {
    const world::ItemPlacement& item = world.items[index];
    world::Bounds box;
    if (item.pose == world::kMarker) {
        for (const world::WorldSprite& sprite : world.sprites) {
            if (sprite.item < 0 || static_cast<std::size_t>(sprite.item) != index) continue;
            const float across = static_cast<float>(std::max(std::abs(int{sprite.left}), std::abs(int{sprite.right})));
            box.Add(world::Vec3{-across, static_cast<float>(sprite.top), -across});
            box.Add(world::Vec3{across, static_cast<float>(sprite.bottom), across});
            return box;
        }
    }
    if (item.pose >= 0 && static_cast<std::size_t>(item.pose) < world.poses.size()) {
        for (const world::PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes) {
            const world::WorldMesh* mesh = MeshOf(world, posed.mesh);
            if (mesh == nullptr || mesh->bounds.empty()) continue;
            for (const world::Vec3& corner : Corners(mesh->bounds))
                box.Add(world::TransformPoint(posed.transform, corner));
        }
    }
    if (box.empty()) {
        box.Add(world::Vec3{-kMarkerReach, -kMarkerReach, -kMarkerReach});
        box.Add(world::Vec3{kMarkerReach, kMarkerReach, kMarkerReach});
    }
    return box;
}

// A room's face as its polygon; nothing when a corner is not a vertex.
void AddFace(const world::WorldRoom& room, const world::WorldFace& face, std::vector<LineSegment>& lines) {
    const std::size_t count = face.cornerCount == 4 ? 4 : 3;
    for (std::size_t c = 0; c < count; ++c)
        if (face.corners[c] >= room.vertices.size()) return;
    for (std::size_t c = 0; c < count; ++c)
        lines.push_back(LineSegment{room.vertices[face.corners[c]].position,
                                    room.vertices[face.corners[(c + 1) % count]].position});
}

}  // namespace

std::vector<LineSegment> HighlightLines(const world::World& world, const world::RayHit& hit, OutlineOf outline) {
    std::vector<LineSegment> lines;
    switch (hit.kind) {
        case world::HitKind::Room: {
            if (hit.index >= world.rooms.size()) break;
            const world::WorldRoom& room = world.rooms[hit.index];
            if (outline == OutlineOf::Whole) {
                AddBox(room.bounds, world::Affine{}, lines);
            } else if (hit.face < room.faces.size()) {
                AddFace(room, room.faces[hit.face], lines);
            }
            break;
        }
        case world::HitKind::Static: {
            if (hit.index >= world.statics.size()) break;
            const world::StaticPlacement& placement = world.statics[hit.index];
            if (const world::WorldMesh* mesh = MeshOf(world, placement.mesh))
                AddBox(mesh->bounds, placement.transform, lines);
            break;
        }
        case world::HitKind::Item: {
            if (hit.index >= world.items.size()) break;
            AddBox(ItemBox(world, hit.index), world.items[hit.index].transform, lines);
            break;
        }
    }
    return lines;
}

std::vector<LineSegment> BoxLines(const world::Bounds& box) {
    std::vector<LineSegment> lines;
    AddBox(box, world::Affine{}, lines);
    return lines;
}

world::Bounds HitBounds(const world::World& world, const world::RayHit& hit) {
    world::Bounds box;
    if (hit.kind == world::HitKind::Room) {
        if (hit.index < world.rooms.size()) box = world.rooms[hit.index].bounds;
        return box;
    }
    for (const LineSegment& line : HighlightLines(world, hit, OutlineOf::Whole)) {
        box.Add(line.from);
        box.Add(line.to);
    }
    return box;
}

}  // namespace level_view
