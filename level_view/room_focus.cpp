/*
 * Finds the rooms within a number of openings of one room by a breadth-first walk, and words the
 * result for the user.
 */
#include "room_focus.h"

#include <algorithm>
#include <deque>

namespace level_view {

std::vector<bool> FocusedRooms(const std::vector<world::RoomRow>& rooms, std::uint32_t room, int depth) {
    std::vector<bool> shown(rooms.size(), false);
    if (room >= rooms.size()) return shown;
    // Depth 0 shows the room alone; a request above kMostFocusDepth is cut to it.
    depth = std::clamp(depth, 0, kMostFocusDepth);
    // Each room's distance in openings from the start, or -1 while unseen. Marking a room when it
    // is queued means it is queued only once.
    std::vector<int> reached(rooms.size(), -1);
    std::deque<std::uint32_t> waiting{room};
    reached[room] = 0;
    while (!waiting.empty()) {
        const std::uint32_t at = waiting.front();
        waiting.pop_front();
        shown[at] = true;
        // A room at the depth limit is shown, but its openings are not followed.
        if (reached[at] >= depth) continue;
        for (const world::RoomLink& link : rooms[at].neighbours) {
            // A link with no room, or naming a room past the list, is skipped rather than trusted.
            if (!link.exists || link.room >= rooms.size() || reached[link.room] >= 0) continue;
            reached[link.room] = reached[at] + 1;
            waiting.push_back(link.room);
        }
    }
    return shown;
}

std::string DescribeFocus(std::uint32_t room, int depth, const std::vector<bool>& shown) {
    // The start room is taken off the count. For example, four rooms shown including room 12 give
    // "room 12 and 3 rooms".
    const std::size_t others = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), true)) -
                               (room < shown.size() && shown[room] ? 1 : 0);
    return "only room " + std::to_string(room) + " and " + std::to_string(others) + (others == 1 ? " room" : " rooms") +
           " within " + std::to_string(depth) + (depth == 1 ? " opening" : " openings");
}

}  // namespace level_view
