// Only this room: the rooms reached through openings to a depth (the view
// state draws only them: tests/world_render).
#include <gtest/gtest.h>

#include "level_view/room_focus.h"

namespace {

// A chain 0 - 1 - 2 - 3, room 1 also opening into a room that does not exist.
std::vector<world::RoomRow> Chain() {
    std::vector<world::RoomRow> rooms(4);
    for (std::uint32_t r = 0; r < 4; ++r) {
        rooms[r].index = r;
        if (r > 0) rooms[r].neighbours.push_back({static_cast<std::uint16_t>(r - 1), true});
        if (r < 3) rooms[r].neighbours.push_back({static_cast<std::uint16_t>(r + 1), true});
    }
    rooms[1].neighbours.push_back({40, false});
    return rooms;
}

TEST(RoomFocus, RoomsWithinTheDepthAreShown) {
    const struct {
        std::uint32_t room;
        int depth;
        std::vector<bool> shown;
    } cases[] = {
        {1, 0, {false, true, false, false}},  {1, 1, {true, true, true, false}}, {1, 2, {true, true, true, true}},
        {0, 1, {true, true, false, false}},   {3, 99, {true, true, true, true}}, {1, -5, {false, true, false, false}},
        {7, 1, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + " at depth " + std::to_string(c.depth));
        EXPECT_EQ(level_view::FocusedRooms(Chain(), c.room, c.depth), c.shown);
    }
    EXPECT_EQ(level_view::DescribeFocus(1, 1, {true, true, true, false}), "only room 1 and 2 rooms within 1 opening");
}

}  // namespace
