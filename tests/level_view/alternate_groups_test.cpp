// Alternate groups switched one at a time.
#include <gtest/gtest.h>

#include "level_view/alternate_groups.h"

namespace {

TEST(AlternateGroups, AGroupSwitchedOnShowsItsAlternatesInTheNormalState) {
    world::World world;
    world.rooms.resize(4);
    world.rooms[0].alternateRoom = 1;
    world.rooms[1].isAlternate = true;
    world.rooms[2].alternateRoom = 3;
    world.rooms[3].isAlternate = true;
    world.alternatePairs = {{0, 1}, {2, 3}};
    world::HiddenData hidden;
    hidden.tails.resize(4);
    hidden.tails[0].alternateGroup = 5;
    hidden.tails[2].alternateGroup = 2;

    EXPECT_EQ(level_view::AlternateGroups(world, hidden), (std::vector<std::uint8_t>{2, 5}));
    const world::World switched = level_view::WithGroupsSwitched(world, hidden, {5});
    const auto shown = [&](std::size_t room, bool alternateState) {
        return world::RoomShown(switched.rooms[room], alternateState);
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

    world.alternatePairs.push_back({7, 9});  // names rooms the world lacks: left alone
    EXPECT_EQ(level_view::WithGroupsSwitched(world, hidden, {0, 2, 5}).rooms.size(), 4u);
}

}  // namespace
