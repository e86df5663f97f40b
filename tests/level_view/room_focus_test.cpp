// Only this room: the rooms reached through openings to a depth, and the
// world that draws only them while every index stays.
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

TEST(RoomFocus, HiddenRoomsLoseTheirFacesAndWhatStandsInThemKeepsItsIndex) {
    world::World whole;
    whole.rooms.resize(2);
    for (auto& room : whole.rooms) {
        room.vertices.resize(3);
        room.faces.resize(1);
        room.bounds.Add(world::Vec3{0, 0, 0});
    }
    whole.meshes.resize(1);
    whole.poses.resize(1);
    whole.statics.resize(2);
    whole.statics[1].room = 1;
    whole.items.resize(2);
    whole.items[0].pose = 0;
    whole.items[1].room = 1;
    whole.items[1].pose = world::kMarker;

    const world::World focused = level_view::FocusWorld(whole, {true, false});
    ASSERT_EQ(focused.rooms.size(), 2u);
    EXPECT_EQ(focused.rooms[0].faces.size(), 1u);
    EXPECT_TRUE(focused.rooms[1].faces.empty());
    EXPECT_TRUE(focused.rooms[1].bounds.empty());
    ASSERT_EQ(focused.statics.size(), 2u);
    ASSERT_EQ(focused.items.size(), 2u);
    EXPECT_EQ(focused.statics[0].mesh, 0u);
    ASSERT_LT(focused.statics[1].mesh, focused.meshes.size());
    EXPECT_TRUE(focused.meshes[focused.statics[1].mesh].faces.empty()) << "a mesh of nothing";
    EXPECT_EQ(focused.items[0].pose, 0);
    ASSERT_GE(focused.items[1].pose, 0) << "a marker in a hidden room is hidden too";
    EXPECT_TRUE(focused.poses[static_cast<std::size_t>(focused.items[1].pose)].meshes.empty());
}

}  // namespace
