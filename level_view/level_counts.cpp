/*
 * Builds the status line's summary of a level from its counts, with Counted choosing the singular
 * or plural word for each figure.
 */
#include "level_counts.h"

namespace level_view {

namespace {

// Only a count of exactly one takes the singular, so zero reads "0 rooms".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DescribeCounts(const world::WorldCounts& counts) {
    std::string text = Counted(counts.rooms, "room", "rooms") + " (" + Counted(counts.roomFaces, "face", "faces") +
                       "), " + Counted(counts.statics, "static mesh", "static meshes") + ", " +
                       Counted(counts.items, "item", "items");
    // Markers are mentioned only when there are any, right after the item count they belong to.
    if (counts.markers > 0) text += " (" + std::to_string(counts.markers) + " as markers)";
    if (counts.alternatePairs > 0) text += ", " + Counted(counts.alternatePairs, "alternate room", "alternate rooms");
    return text;
}

}  // namespace level_view
