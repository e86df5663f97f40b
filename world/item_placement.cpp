#include "item_placement.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "level/record_offsets.h"
#include "level_reading.h"
#include "moveable_poser.h"

namespace world {

using reading::Held;
using reading::S16;
using reading::S32;
using reading::U16;

void PlaceItems(const trLevel& level, const MeshBlock& meshes, World& world, WorldProblems& problems) {
    // Moveables by objectId, the first of each, built once.
    const std::size_t moveableCount = Held(level.moveables, level.numMoveables);
    std::unordered_map<std::uint32_t, std::uint32_t> byObjectId;
    byObjectId.reserve(moveableCount);
    for (std::size_t m = 0; m < moveableCount; ++m)
        byObjectId.emplace(level.moveables[m].objectId, static_cast<std::uint32_t>(m));
    MoveablePoser poser(level, meshes, problems);
    // Items of a sprite sequence's type are drawn as its sprite, without a moveable.
    std::unordered_set<std::int32_t> spriteTypes;
    const std::size_t sequences = Held(level.spriteSequences, level.numSpriteSequences);
    for (std::size_t s = 0; s < sequences; ++s) spriteTypes.insert(S32(level.spriteSequences[s].bytes, 0));

    const std::size_t itemCount = Held(level.items, level.numItems);
    world.items.reserve(std::min(itemCount, kMostPlacements));
    for (std::size_t i = 0; i < itemCount; ++i) {
        if (world.items.size() == kMostPlacements) {
            problems.Report(problem::kItemsPastLimit, [&] {
                return "item " + std::to_string(i) + " and those after it; " + std::to_string(kMostPlacements) +
                       " held";
            });
            return;
        }
        const std::uint8_t* bytes = level.items[i].bytes;
        ItemPlacement item;
        item.item = static_cast<std::uint32_t>(i);
        item.type = S16(bytes, item_record::kType);
        const std::int16_t room = S16(bytes, item_record::kRoom);
        if (room < 0 || static_cast<std::size_t>(room) >= world.rooms.size()) {
            problems.Report(problem::kItemRoomMissing, [&] {
                return "item " + std::to_string(i) + ": room " + std::to_string(room) + " of " +
                       std::to_string(world.rooms.size());
            });
            continue;
        }
        item.room = static_cast<std::uint32_t>(room);
        item.position =
            Vec3{static_cast<float>(S32(bytes, item_record::kX)), static_cast<float>(S32(bytes, item_record::kY)),
                 static_cast<float>(S32(bytes, item_record::kZ))};
        item.angle = U16(bytes, item_record::kAngle);
        item.light = S16(bytes, item_record::kLight);
        item.parameter = S16(bytes, item_record::kParameter);
        item.flags = U16(bytes, item_record::kFlags);
        item.transform = Translation(item.position) * RotationY(AngleRadians(item.angle, 65536));

        const auto found = item.type >= 0 ? byObjectId.find(static_cast<std::uint32_t>(item.type)) : byObjectId.end();
        if (found == byObjectId.end()) {
            if (!spriteTypes.contains(item.type)) {
                problems.Report(problem::kItemMoveableMissing, [&] {
                    return "item " + std::to_string(i) + ": no moveable of type " + std::to_string(item.type);
                });
            }
        } else {
            item.moveable = static_cast<std::int32_t>(found->second);
            item.pose = poser.PoseOf(found->second, world.poses);
        }
        world.items.push_back(item);
    }
}

}  // namespace world
