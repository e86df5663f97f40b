/*
 * Finds which alternate groups a level's alternate pairs fall into, and which rooms to show
 * switched when some groups are on. A room's group is the alternateGroup byte of its entry in the
 * hidden tails.
 */
#include "alternate_groups.h"

#include <algorithm>

namespace level_view {

namespace {

// A room past the end of the tails counts as group 0.
std::uint8_t GroupOf(const world::HiddenData& hidden, std::uint32_t room) {
    return room < hidden.tails.size() ? hidden.tails[room].alternateGroup : 0;
}

}  // namespace

std::vector<std::uint8_t> AlternateGroups(const world::World& world, const world::HiddenData& hidden) {
    std::vector<std::uint8_t> groups;
    for (const world::AlternatePair& pair : world.alternatePairs) groups.push_back(GroupOf(hidden, pair.room));
    // Sorting and then removing duplicates leaves each group once, in ascending order. For
    // example, pairs in groups 2, 0, 2 give {0, 2}.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

std::vector<bool> SwitchedRooms(const world::World& world, const world::HiddenData& hidden,
                                const std::set<std::uint8_t>& on) {
    std::vector<bool> switched;
    for (const world::AlternatePair& pair : world.alternatePairs) {
        // A pair that names a room or an alternate outside world.rooms is skipped, so indexing
        // `switched` stays in range.
        if (pair.room >= world.rooms.size() || pair.alternate >= world.rooms.size()) continue;
        if (on.count(GroupOf(hidden, pair.room)) == 0) continue;
        // The vector is sized only once the first pair qualifies; later calls do nothing. So the
        // result stays empty when no pair's group is on, and otherwise has one flag per room.
        switched.resize(world.rooms.size(), false);
        switched[pair.room] = true;
        switched[pair.alternate] = true;
    }
    return switched;
}

}  // namespace level_view
