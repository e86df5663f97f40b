#include "level_counts.h"

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

LevelCounts CountLevel(const World& world) {
    LevelCounts counts;
    counts.rooms = world.rooms.size();
    for (const WorldRoom& room : world.rooms) counts.roomFaces += room.faces.size();
    counts.statics = world.statics.size();
    counts.items = world.items.size();
    for (const ItemPlacement& item : world.items) counts.markers += item.pose == kMarker ? 1 : 0;
    counts.alternatePairs = world.alternatePairs.size();
    return counts;
}

std::string DescribeCounts(const LevelCounts& counts) {
    std::string text = Counted(counts.rooms, "room", "rooms") + " (" + Counted(counts.roomFaces, "face", "faces") +
                       "), " + Counted(counts.statics, "static mesh", "static meshes") + ", " +
                       Counted(counts.items, "item", "items");
    if (counts.markers > 0) text += " (" + std::to_string(counts.markers) + " as markers)";
    if (counts.alternatePairs > 0) text += ", " + Counted(counts.alternatePairs, "alternate room", "alternate rooms");
    return text;
}
