/*
 * Counts a decoded world once, summing faces over rooms. Markers are the items whose pose is
 * kMarker.
 */
#include "world_counts.h"

namespace world {

WorldCounts CountWorld(const World& world) {
    WorldCounts counts;
    counts.rooms = world.rooms.size();
    for (const WorldRoom& room : world.rooms) counts.roomFaces += room.faces.size();
    counts.statics = world.statics.size();
    counts.items = world.items.size();
    // Meshes and sprites are not counted here.
    for (const ItemPlacement& item : world.items) counts.markers += item.pose == kMarker ? 1 : 0;
    counts.alternatePairs = world.alternatePairs.size();
    return counts;
}

}  // namespace world
