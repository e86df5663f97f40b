/*
 * Picks a target for a fixed camera, trying four in turn. The first is an item named by a look-at
 * action on a trigger that shows the camera. The second is a standing player's middle above the
 * square of the first such trigger. The third is the middle of the camera's room box, and the last
 * is a point straight ahead along +z. Each of the first three candidates goes through lookAt,
 * which skips any target at the eye itself. The helpers read the world's resting poses, the hidden
 * data's square grids and the world's item list.
 */
#include "camera_aim.h"

#include <optional>

#include "world/square_units.h"

namespace world {

namespace {

// Half a standing player's height above the floor (y down).
constexpr float kPlayerMiddle = -384.0f;
// The length of the fallback line of sight along +z, in file units.
constexpr float kAheadDistance = 1024.0f;

Vec3 Middle(const Bounds& box) {
    return (box.min + box.max) * 0.5f;
}

// The item's box in the world as posed; its place alone for a marker.
Vec3 ItemMiddle(const World& world, const ItemPlacement& item) {
    // A marker has no meshes to box, so its stored position stands for its middle.
    if (item.pose == kMarker) return item.position;
    Bounds box;
    for (const PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes) {
        const Bounds& own = world.meshes[posed.mesh].bounds;
        if (own.empty()) continue;
        // Uses each mesh's resting transform, not an animated pose.
        const Affine placed = item.transform * posed.transform;
        for (int corner = 0; corner < 8; ++corner)
            box.Add(
                TransformPoint(placed, Vec3{(corner & 1) ? own.max.x : own.min.x, (corner & 2) ? own.max.y : own.min.y,
                                            (corner & 4) ? own.max.z : own.min.z}));
    }
    // If every mesh's box is empty, the item's position is used.
    return box.empty() ? item.position : Middle(box);
}

std::optional<Vec3> SquareMiddle(const World& world, const HiddenData& hidden, const TriggerPlace& place) {
    if (place.room >= world.rooms.size() || place.room >= hidden.rooms.size()) return std::nullopt;
    const WorldRoom& room = world.rooms[place.room];
    const RoomSquares& squares = hidden.rooms[place.room];
    // Squares are stored x-major: x 2, z 3 in a room five squares deep is index 13.
    const std::size_t at = std::size_t{place.x} * squares.zCount + place.z;
    // A square past the stored ones, or one whose floor is the wall height, uses the room's bottom
    // as its floor.
    const bool onFloor = at < squares.squares.size() && squares.squares[at].floor != kWallHeight;
    const float floor = onFloor ? squares.squares[at].floor * kHeightStepUnits : static_cast<float>(room.yBottom);
    // The middle of the square, (x + 0.5) squares from the room's origin in x and z, and
    // kPlayerMiddle above the floor, since y grows downward.
    return Vec3{static_cast<float>(room.originX) + (place.x + 0.5f) * kSquareUnits, floor + kPlayerMiddle,
                static_cast<float>(room.originZ) + (place.z + 0.5f) * kSquareUnits};
}

// A linear search: the first placement carrying this level item number is returned.
const ItemPlacement* PlacedItem(const World& world, std::uint32_t item) {
    for (const ItemPlacement& placed : world.items)
        if (placed.item == item) return &placed;
    return nullptr;
}

}  // namespace

CameraAim AimOfCamera(const World& world, const HiddenData& hidden, std::size_t camera) {
    const Camera& stored = hidden.cameras[camera];
    CameraAim aim;
    aim.shot.eye = Vec3{static_cast<float>(stored.position.x), static_cast<float>(stored.position.y),
                        static_cast<float>(stored.position.z)};
    const auto lookAt = [&](const Vec3& target) {
        const Vec3 d = target - aim.shot.eye;
        // The negated comparison also turns down a NaN squared length.
        if (!(Dot(d, d) > 0.0f)) return false;
        aim.shot.target = target;
        return true;
    };
    std::optional<std::uint32_t> firstTrigger;
    for (std::size_t t = 0; t < hidden.triggers.size(); ++t) {
        const FloorEntry& entry = hidden.entries[hidden.triggers[t].entry];
        bool shows = false;
        std::optional<std::uint32_t> item;
        for (std::uint32_t a = 0; a < entry.actionCount; ++a) {
            const TriggerAction& action = hidden.actions[entry.firstAction + a];
            if (action.action == trigger_action::kCamera && action.parameter == camera) shows = true;
            // Only the first look-at with an existing target is kept for each trigger.
            if (action.action == trigger_action::kLookAt && action.targetExists && !item) item = action.parameter;
        }
        if (!shows) continue;
        // The first showing trigger is remembered for the square fallback, even if a later trigger
        // supplies an item.
        if (!firstTrigger) firstTrigger = static_cast<std::uint32_t>(t);
        const ItemPlacement* placed = item ? PlacedItem(world, *item) : nullptr;
        // If a trigger's item isn't placed, or its middle lies at the eye, the loop goes on to
        // later triggers.
        if (placed && lookAt(ItemMiddle(world, *placed))) {
            aim.source = AimSource::LookAtItem;
            aim.item = *item;
            aim.trigger = static_cast<std::uint32_t>(t);
            return aim;
        }
    }
    if (firstTrigger) {
        const std::optional<Vec3> square = SquareMiddle(world, hidden, hidden.triggers[*firstTrigger]);
        if (square && lookAt(*square)) {
            aim.source = AimSource::TriggerSquare;
            aim.trigger = *firstTrigger;
            return aim;
        }
    }
    // The stored room must exist in the world and have a non-empty box.
    if (stored.roomExists && static_cast<std::size_t>(stored.room) < world.rooms.size() &&
        !world.rooms[static_cast<std::size_t>(stored.room)].bounds.empty() &&
        lookAt(Middle(world.rooms[static_cast<std::size_t>(stored.room)].bounds))) {
        aim.source = AimSource::RoomMiddle;
        return aim;
    }
    aim.source = AimSource::Ahead;
    aim.shot.target = aim.shot.eye + Vec3{0, 0, kAheadDistance};
    return aim;
}

}  // namespace world
