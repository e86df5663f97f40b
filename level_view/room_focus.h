// "Only this room" (O): a room and the rooms reached from it through
// openings, to a depth the user sets with + and -, drawn with what stands
// in them; the rest of the level is hidden (world_render::ViewState::focus):
// the world stays whole, so that selections, links and list rows keep
// naming the same things.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/world.h"
#include "world/world_listing.h"

namespace level_view {

inline constexpr int kMostFocusDepth = 16;

// Which rooms are shown: `room` and those within `depth` openings of it
// (rooms named by openings that do not exist are skipped).
std::vector<bool> FocusedRooms(const std::vector<world::RoomRow>& rooms, std::uint32_t room, int depth);

// "room 12 and 3 rooms within 1 opening"
std::string DescribeFocus(std::uint32_t room, int depth, const std::vector<bool>& shown);

}  // namespace level_view
