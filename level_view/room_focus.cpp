#include "room_focus.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace level_view {

std::vector<bool> FocusedRooms(const std::vector<world::RoomRow>& rooms, std::uint32_t room, int depth) {
    std::vector<bool> shown(rooms.size(), false);
    if (room >= rooms.size()) return shown;
    depth = std::clamp(depth, 0, kMostFocusDepth);
    std::vector<int> reached(rooms.size(), -1);
    std::deque<std::uint32_t> waiting{room};
    reached[room] = 0;
    while (!waiting.empty()) {
        const std::uint32_t at = waiting.front();
        waiting.pop_front();
        shown[at] = true;
        if (reached[at] >= depth) continue;
        for (const world::RoomLink& link : rooms[at].neighbours) {
            if (!link.exists || link.room >= rooms.size() || reached[link.room] >= 0) continue;
            reached[link.room] = reached[at] + 1;
            waiting.push_back(link.room);
        }
    }
    return shown;
}

world::World FocusWorld(world::World whole, const std::vector<bool>& shown) {
    const auto hidden = [&](std::uint32_t room) { return room >= shown.size() || !shown[room]; };
    for (std::size_t r = 0; r < whole.rooms.size(); ++r) {
        if (!hidden(static_cast<std::uint32_t>(r))) continue;
        world::WorldRoom& room = whole.rooms[r];
        room.vertices = {};
        room.faces = {};
        room.bounds = world::Bounds{};
    }
    // A mesh and a pose of nothing, for what stands in hidden rooms.
    const auto noMesh = static_cast<std::uint32_t>(whole.meshes.size());
    whole.meshes.emplace_back();
    const auto noPose = static_cast<std::int32_t>(whole.poses.size());
    whole.poses.emplace_back();
    for (world::StaticPlacement& placed : whole.statics)
        if (hidden(placed.room)) placed.mesh = noMesh;
    for (world::ItemPlacement& item : whole.items)
        if (hidden(item.room)) item.pose = noPose;
    whole.bounds = world::Bounds{};
    for (std::size_t r = 0; r < whole.rooms.size(); ++r)
        if (!hidden(static_cast<std::uint32_t>(r))) whole.bounds.Add(whole.rooms[r].bounds);
    return whole;
}

std::string DescribeFocus(std::uint32_t room, int depth, const std::vector<bool>& shown) {
    const std::size_t others = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), true)) -
                               (room < shown.size() && shown[room] ? 1 : 0);
    return "only room " + std::to_string(room) + " and " + std::to_string(others) + (others == 1 ? " room" : " rooms") +
           " within " + std::to_string(depth) + (depth == 1 ? " opening" : " openings");
}

}  // namespace level_view
