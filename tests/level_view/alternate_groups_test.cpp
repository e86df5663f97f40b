// Alternate groups switched one at a time.
#include <gtest/gtest.h>

#include "level_view/alternate_groups.h"
#include "world_render/view_state.h"

namespace {

TEST(AlternateGroups, AGroupSwitchedOnShowsItsAlternatesInTheNormalState) {
    world::World world;
    world.rooms.resize(4);
    world.rooms[0].alternateRoom = 1;
    world.rooms[1].isAlternate = true;
    world.rooms[2].alternateRoom = 3;
    world.rooms[3].isAlternate = true;
    // The pairs link each normal room to its alternate: room 0 with room 1, and room 2 with room
    // 3.
    world.alternatePairs = {{0, 1}, {2, 3}};
    world::HiddenData hidden;
    hidden.tails.resize(4);
    // The group is read from the normal room's tail, which is room 0 and room 2 here.
    hidden.tails[0].alternateGroup = 5;
    hidden.tails[2].alternateGroup = 2;

    // The groups come back ascending, 2 before 5, although room 0's group 5 was set first.
    EXPECT_EQ(level_view::AlternateGroups(world, hidden), (std::vector<std::uint8_t>{2, 5}));
    world_render::ViewState state;
    // Switching group 5 swaps only pair (0, 1).
    state.switched = level_view::SwitchedRooms(world, hidden, {5});
    const auto shown = [&](std::size_t room, bool alternateState) {
        state.toggles.alternateRooms = alternateState;
        // RoomDrawn is given whether the room shows in the normal state and in the alternate
        // state, and it picks between them by the toggle and the switched flags.
        return world_render::RoomDrawn(state, room, world::RoomShown(world.rooms[room], false),
                                       world::RoomShown(world.rooms[room], true));
    };
    EXPECT_FALSE(shown(0, false)) << "group 5's room gives way";
    EXPECT_TRUE(shown(1, false)) << "to its alternate";
    EXPECT_TRUE(shown(2, false)) << "group 2 stays as it is";
    EXPECT_FALSE(shown(3, false));
    // The alternate state shows every alternate, whatever the groups.
    EXPECT_FALSE(shown(0, true));
    EXPECT_TRUE(shown(1, true));
    EXPECT_FALSE(shown(2, true));
    EXPECT_TRUE(shown(3, true));

    EXPECT_TRUE(level_view::SwitchedRooms(world, hidden, {1}).empty()) << "no pair is of group 1";
    world.alternatePairs.push_back({7, 9});  // names rooms the world lacks: left alone
    // There is one flag per room, four here, and the out-of-range pair neither grows the result
    // nor fails.
    EXPECT_EQ(level_view::SwitchedRooms(world, hidden, {0, 2, 5}), (std::vector<bool>{true, true, true, true}));
}

}  // namespace
