/*
 * Builds, once per view state, the set of rooms, placements and sprites a ray may hit, then casts
 * one ray per pixel against it. PickTargets filters by RoomDrawn, the view toggles, the optional
 * seen rooms and the room-box test of StaysInRoom. It also takes item poses from the view state
 * and sorts placements into the world's order. PickPixel starts each ray on the near plane and
 * passes the camera's facing for sprites.
 */
#include "pixel_pick.h"

#include <algorithm>

#include "room_visibility.h"

namespace world_render {

namespace {

// Copies the three stored rows of the instance's 3 x 4 matrix into an Affine, element by element.
world::Affine AffineOf(const InstanceRecord& instance) {
    world::Affine transform;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) transform.m[row][column] = instance.rows[row][column];
    return transform;
}

}  // namespace

world::RayTargets PickTargets(const world::World& world, const WorldLayout& layout, const ViewState& state,
                              const std::vector<bool>* seen) {
    world::RayTargets targets;
    // Rooms past the end of either list are left out, so every index below `rooms` is valid in
    // both world.rooms and layout.rooms.
    const std::size_t rooms = std::min(world.rooms.size(), layout.rooms.size());
    std::vector<bool> drawn(rooms);
    for (std::size_t r = 0; r < rooms; ++r)
        drawn[r] = RoomDrawn(state, r, layout.rooms[r].normal, layout.rooms[r].alternate);
    // Without `seen` every room counts as seen; with it, a room past its end counts as unseen.
    const auto roomSeen = [&](std::size_t r) { return seen == nullptr || (r < seen->size() && (*seen)[r]); };
    targets.rooms.resize(rooms);
    // A room's faces are a target only when rooms are toggled on, the room is drawn and seen, and
    // layout.roomStorage marks it stored.
    for (std::size_t r = 0; r < rooms; ++r)
        targets.rooms[r] = state.toggles.rooms && drawn[r] && roomSeen(r) && r < layout.roomStorage.size() &&
                           layout.roomStorage[r].stored;

    for (const PlacedMesh& placed : layout.placed) {
        // The marker of an item without a pose is no mesh of the world: the
        // targets hold it, as what is drawn is met.
        const bool marker = placed.mesh == world.meshes.size();
        // A mesh index equal to the world's mesh count is the marker and is kept; anything beyond
        // it, or a group past the layout's, is skipped.
        if (placed.mesh > world.meshes.size() || placed.group >= layout.groups.size()) continue;
        const std::uint32_t room = layout.groups[placed.group].room;
        if (room >= rooms || !drawn[room]) continue;
        // Rounding the group index down to a multiple of three gives the group whose bounds stand
        // for the room's box, as the sprite loop's room * 3 does; a placement in an unseen room is
        // dropped only when it stays inside that box.
        if (!roomSeen(room) && StaysInRoom(placed.bounds, layout.groups[placed.group - placed.group % 3].bounds))
            continue;
        const bool item = placed.owner.kind == world::PlacementKind::Item;
        if (item ? !state.toggles.items : !state.toggles.staticMeshes) continue;
        // The marker mesh is added to viewMeshes once, however many markers are met.
        if (marker && targets.viewMeshes.empty()) targets.viewMeshes.push_back(ItemMarkerMesh());
        world::Affine transform = AffineOf(placed.instance);
        // A posed item takes the view state's transform for its part; an item or part index out of
        // range keeps the stored instance.
        if (item && !marker && placed.owner.index < state.itemParts.size()) {
            const std::vector<world::Affine>& parts = state.itemParts[placed.owner.index];
            if (placed.owner.part < parts.size()) transform = parts[placed.owner.part];
        }
        targets.placements.push_back(world::RayPlacement{item ? world::HitKind::Item : world::HitKind::Static,
                                                         placed.owner.index, room, placed.owner.part, placed.mesh,
                                                         transform});
    }
    // Sprites are drawn with their room's faces or its items.
    for (const PlacedSprite& sprite : layout.sprites) {
        if (!state.toggles.sprites) break;
        if (sprite.group >= layout.groups.size()) continue;
        const DrawGroup& group = layout.groups[sprite.group];
        const bool kindShown = group.kind == PartKind::Item ? state.toggles.items : state.toggles.rooms;
        if (!kindShown || group.room >= rooms || !drawn[group.room]) continue;
        if (!roomSeen(group.room) && StaysInRoom(SphereBox(sprite.sphere), layout.groups[group.room * 3].bounds))
            continue;
        targets.sprites.push_back(sprite.sprite);
    }
    // The layout keeps its placements by mesh; they are met in the world's
    // order (statics, then items part by part), as the world lists them.
    std::stable_sort(targets.placements.begin(), targets.placements.end(),
                     [](const world::RayPlacement& a, const world::RayPlacement& b) {
                         // Statics sort before items; within a kind, by index then part. Example:
                         // Item 2 part 1, Static 5, Item 2 part 0 become Static 5, Item 2 part 0,
                         // Item 2 part 1; equal keys keep the layout's order.
                         if (a.kind != b.kind) return a.kind == world::HitKind::Static;
                         return a.index != b.index ? a.index < b.index : a.part < b.part;
                     });
    return targets;
}

std::optional<world::RayHit> PickPixel(const world::World& world, const world::PageSet* pages,
                                       const world::RayTargets& targets, const ViewCamera& camera, int width,
                                       int height, int x, int y) {
    // Its component along the view axis is 1: a step of kNearPlane along
    // it reaches the near plane.
    const world::Vec3 direction = PixelRay(camera, width, height, static_cast<float>(x), static_cast<float>(y));
    const world::Vec3 start = Eye(camera) + direction * kNearPlane;
    const world::SpriteFacing facing{Right(camera), Up(camera) * -1.0f};
    std::optional<world::RayHit> hit = world::CastRay(world, start, direction, targets, pages, &facing);
    // Adds back the step of kNearPlane along the ray that took the start from the eye to the near
    // plane.
    if (hit) hit->distance += kNearPlane;
    return hit;
}

}  // namespace world_render
