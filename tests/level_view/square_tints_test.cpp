// Squares marked by kind: which kind wins, where the lines lie, which rooms.
#include <gtest/gtest.h>

#include "level_view/square_tints.h"

namespace {

// Six squares in room 0 and one in room 1 carry entries, and each marked square adds six lines to
// its kind's list. So a count of 6 means one square of that kind, and 0 means none.
TEST(SquareTints, EachMarkedSquareIsDrawnInTheKindThatComesFirst) {
    world::World world;
    world.rooms.resize(2);
    // Ten squares of 1024 along x, so room 1's square 0 lies past x 10240, which the slope check
    // below relies on.
    world.rooms[1].originX = 10240;
    world::HiddenData hidden;
    hidden.rooms.resize(2);
    const auto entry = [](std::uint8_t function) {
        world::FloorEntry e;
        e.function = function;
        return e;
    };
    using namespace world::floor_function;
    // Entries: 0 trigger, 1 death, 2 floor slope, 3 monkey bars, 4 climbable walls, 5 opening.
    hidden.entries = {entry(kTrigger),    entry(kDeath),          entry(kFloorSlope),
                      entry(kMonkeyBars), entry(kClimbableWalls), entry(kOpening)};
    // The square's entries are hidden.entries[first] to hidden.entries[first + count - 1], and
    // floor is given in steps.
    const auto square = [](std::uint16_t x, std::int8_t floor, std::uint32_t first, std::uint32_t count) {
        world::Square s;
        s.x = x;
        s.floor = floor;
        s.firstEntry = first;
        s.entryCount = count;
        return s;
    };
    hidden.rooms[0].squares = {square(0, -2, 0, 2),                  // trigger and death: death
                               square(1, 0, 0, 1),                   // trigger
                               square(2, 0, 2, 3),                   // slope, monkey bars, climbable walls: monkey bars
                               square(3, 0, 5, 1),                   // an opening alone: not marked
                               square(4, world::kWallHeight, 0, 1),  // a wall: not marked
                               square(5, 0, 9, 1)};                  // an entry past the list: not marked
    hidden.rooms[1].squares = {square(0, 0, 2, 1)};                  // slope

    // An empty visibility list draws every room.
    const auto lines = level_view::SquareTintLines(hidden, world, {});
    const auto count = [&](level_view::SquareKind kind) { return lines[static_cast<std::size_t>(kind)].size(); };
    EXPECT_EQ(count(level_view::SquareKind::Death), 6u);
    EXPECT_EQ(count(level_view::SquareKind::Trigger), 6u);
    EXPECT_EQ(count(level_view::SquareKind::MonkeyBars), 6u);
    // Square 2 also lists climbable walls, but monkey bars wins there and no other square has
    // them.
    EXPECT_EQ(count(level_view::SquareKind::ClimbableWalls), 0u);
    EXPECT_EQ(count(level_view::SquareKind::Slope), 6u);
    for (const auto& line : lines[static_cast<std::size_t>(level_view::SquareKind::Death)]) {
        // A floor of -2 gives y = -2 * 256 = -512.
        EXPECT_FLOAT_EQ(line.from.y, -512) << "at the floor, two steps up";
        EXPECT_GT(line.from.x, 0);
        EXPECT_LT(line.from.x, 1024) << "inside square 0";
    }
    for (const auto& line : lines[static_cast<std::size_t>(level_view::SquareKind::Slope)])
        EXPECT_GT(line.from.x, 10240);

    // With room 0 shown and room 1 hidden, the slope goes because it lies only in room 1, while
    // square 1's trigger in room 0 stays.
    const auto roomZero = level_view::SquareTintLines(hidden, world, {true, false});
    EXPECT_TRUE(roomZero[static_cast<std::size_t>(level_view::SquareKind::Slope)].empty()) << "room 1 is hidden";
    EXPECT_EQ(roomZero[static_cast<std::size_t>(level_view::SquareKind::Trigger)].size(), 6u);
}

// A hundred thousand death squares would make 600,000 lines. The count may pass kMostOverlayLines
// by up to six, one square's worth of lines.
TEST(SquareTints, AFloodOfMarkedSquaresStopsAtTheOverlayBound) {
    world::World world;
    world.rooms.resize(1);
    world::HiddenData hidden;
    hidden.rooms.resize(1);
    world::FloorEntry death;
    death.function = world::floor_function::kDeath;
    hidden.entries = {death};
    world::Square square;
    square.entryCount = 1;
    hidden.rooms[0].squares.assign(100000, square);
    const auto lines = level_view::SquareTintLines(hidden, world, {});
    const std::size_t drawn = lines[static_cast<std::size_t>(level_view::SquareKind::Death)].size();
    EXPECT_GE(drawn, level_view::kMostOverlayLines);
    EXPECT_LE(drawn, level_view::kMostOverlayLines + 6);
}

}  // namespace
