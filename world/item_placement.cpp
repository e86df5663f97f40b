/*
 * Turns each stored item into an ItemPlacement appended to world.items in file order. Each
 * placement gets its world transform, and when a moveable has its type, a pose added to
 * world.poses through one MoveablePoser shared by all items. Items whose room is out of range are
 * reported and dropped. Items with neither a moveable nor a sprite sequence of their type are
 * reported but still placed. world.rooms must already be filled, since each item's room is checked
 * against it.
 */
#include "item_placement.h"

#include <algorithm>
#include <string>

#include "moveable_poser.h"

namespace world {

void PlaceItems(const records::LevelRecords& level, const MeshBlock& meshes, World& world, WorldProblems& problems) {
    MoveablePoser poser(level.Level(), meshes, problems);
    const std::size_t itemCount = level.items.size();
    world.items.reserve(std::min(itemCount, kMostPlacements));
    for (std::size_t i = 0; i < itemCount; ++i) {
        // The cap counts placed items only, so dropped items do not use it up; once it is reached,
        // one report names the first item left out and no more are read.
        if (world.items.size() == kMostPlacements) {
            problems.Report(problem::kItemsPastLimit, [&] {
                return "item " + std::to_string(i) + " and those after it; " + std::to_string(kMostPlacements) +
                       " held";
            });
            return;
        }
        const records::Item stored = level.items[i];
        ItemPlacement item;
        item.item = static_cast<std::uint32_t>(i);
        item.type = stored.type;
        if (stored.room < 0 || static_cast<std::size_t>(stored.room) >= world.rooms.size()) {
            problems.Report(problem::kItemRoomMissing, [&] {
                return "item " + std::to_string(i) + ": room " + std::to_string(stored.room) + " of " +
                       std::to_string(world.rooms.size());
            });
            continue;
        }
        item.room = static_cast<std::uint32_t>(stored.room);
        item.position = Vec3{static_cast<float>(stored.position.x), static_cast<float>(stored.position.y),
                             static_cast<float>(stored.position.z)};
        item.angle = stored.angle;
        item.light = stored.light;
        item.parameter = stored.parameter;
        item.flags = stored.flags;
        // Rotates about Y first, then moves to the item's position.
        item.transform = Translation(item.position) * RotationY(AngleRadians(item.angle, 65536));

        const std::optional<std::uint32_t> moveable = level.MoveableOfType(item.type);
        if (!moveable) {
            // Items of a sprite sequence's type are drawn as its sprite, without a moveable.
            if (!level.SequenceOfType(item.type)) {
                problems.Report(problem::kItemMoveableMissing, [&] {
                    return "item " + std::to_string(i) + ": no moveable of type " + std::to_string(item.type);
                });
            }
        } else {
            item.moveable = static_cast<std::int32_t>(*moveable);
            item.pose = poser.PoseOf(*moveable, world.poses);
        }
        world.items.push_back(item);
    }
}

}  // namespace world
