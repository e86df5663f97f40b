// The square inspector: the square under a point, its details in words
// with their raw words and links, and the triggers acting on an item, a
// camera, a sink or a flyby.
#include <gtest/gtest.h>

#include <cmath>

#include "level_view/room_map.h"
#include "level_view/square_details.h"

namespace {

// Room 0 at (1024, 2048), 2 x 2 squares; square (1, 0) holds an opening
// into room 1 and a switch trigger acting on item 17 and camera 3.
struct Fixture {
    world::HiddenData hidden;
    world::World world;

    Fixture() {
        world.rooms.resize(2);
        world.rooms[0].originX = 1024;
        world.rooms[0].originZ = 2048;
        hidden.rooms.resize(2);
        // The squares are stored x-major: square (x, z) is at index x * zCount + z, so (1, 0) is
        // index 2.
        hidden.rooms[0].xCount = 2;
        hidden.rooms[0].zCount = 2;
        hidden.rooms[0].squares.resize(4);
        world::Square& square = hidden.rooms[0].squares[2];  // (1, 0)
        square.x = 1;
        // Heights are in steps of 256, so -4 and -12 are shown as -1024 and -3072 along with the
        // raw step counts.
        square.floor = -4;
        square.ceiling = -12;
        // The details show this word as "5, material 3" followed by the word in hex.
        square.boxWord = 0x0053;
        square.floorDataIndex = 7;
        square.firstEntry = 0;
        square.entryCount = 2;
        // Entries name runs of these words: the opening uses words 0 to 1 and the trigger words 2
        // to 6. The details print each run raw under its entry.
        hidden.floorWords = {0x0001, 0x0001, 0x0204, 0x3E05, 0x0011, 0x0403, 0x8104};
        world::FloorEntry opening;
        opening.function = world::floor_function::kOpening;
        opening.room = 1;
        opening.roomExists = true;
        opening.firstWord = 0;
        opening.wordCount = 2;
        world::FloorEntry trigger;
        trigger.function = world::floor_function::kTrigger;
        trigger.subFunction = 2;  // switch
        trigger.once = true;
        trigger.timer = 5;
        // Mask 0x1F is shown as "11111", and the timer of 5 as "timer 5 s".
        trigger.mask = 0x1F;
        trigger.firstWord = 2;
        trigger.wordCount = 5;
        // The trigger's actions are hidden.actions 0 and 1, which act on item 17 and on camera 3.
        // The camera action carries its own timer of 4 s and the once flag.
        trigger.firstAction = 0;
        trigger.actionCount = 2;
        hidden.entries = {opening, trigger};
        world::TriggerAction item;
        item.action = world::trigger_action::kItem;
        item.parameter = 17;
        world::TriggerAction camera;
        camera.action = world::trigger_action::kCamera;
        camera.parameter = 3;
        camera.hasTiming = true;
        camera.timer = 4;
        camera.once = true;
        hidden.actions = {item, camera};
        hidden.triggers = {world::TriggerPlace{0, 1, 0, 1}};
    }
};

TEST(SquareDetails, TheSquareUnderAPointIsFoundInItsRoomsGrid) {
    const Fixture f;
    // The point is 1500 east of the origin, inside square x 1 of the 1024-wide squares, and 100
    // south of it, inside z 0.
    const auto at = level_view::SquareAt(f.hidden, f.world, 0, {1024 + 1500, -300, 2048 + 100});
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(*at, (level_view::SquarePlace{0, 1, 0}));
    // The grid runs from x 1024 up to but not including 1024 + 2048, so 1000 and 3072 both fall
    // outside it.
    EXPECT_FALSE(level_view::SquareAt(f.hidden, f.world, 0, {1000, 0, 2100}).has_value()) << "west of the grid";
    EXPECT_FALSE(level_view::SquareAt(f.hidden, f.world, 0, {1024 + 2048, 0, 2100}).has_value()) << "east of it";
    EXPECT_FALSE(level_view::SquareAt(f.hidden, f.world, 1, {0, 0, 0}).has_value()) << "room 1 holds no squares";
    EXPECT_FALSE(level_view::SquareAt(f.hidden, f.world, 5, {0, 0, 0}).has_value());
    // A NaN coordinate finds no square.
    EXPECT_FALSE(level_view::SquareAt(f.hidden, f.world, 0, {NAN, 0, 2100}).has_value());

    const auto outline = level_view::SquareOutline(f.hidden, f.world, {0, 1, 0});
    ASSERT_FALSE(outline.empty());
    for (const auto& line : outline) {
        EXPECT_FLOAT_EQ(line.from.y, -1024) << "at the floor's height, 4 steps up";
        // Square x 1 spans world x 1024 + 1024 to 1024 + 2048.
        EXPECT_GE(line.from.x, 2048);
        EXPECT_LE(line.from.x, 3072);
    }
}

TEST(SquareDetails, EntriesInWordsWithTheirRawWordsAndLinks) {
    const Fixture f;
    const std::string html = level_view::SquareDetailsHtml(f.hidden, f.world, {0, 1, 0});
    for (const char* expected :
         {"<h3>Square 1, 0 of <a href=\"room:0\">room 0</a></h3>", "-1024 (-4)", "-3072 (-12)",
          "5, material 3 (word 0053", "Opening into <a href=\"room:1\">room 1</a><br><tt>0001 0001</tt>",
          "Switch trigger, once, timer 5 s, mask 11111: activates <a href=\"levelitem:17\">item 17</a>, <a "
          "href=\"camera:3\">camera 3</a> for 4 s once<br><tt>0204 3E05 0011 0403 8104</tt>"})
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\nin " << html;

    // A trigger square is linked as "square:room:x:z" and followed by its kind.
    EXPECT_NE(
        level_view::TriggersOnItemHtml(f.hidden, 17).find("<a href=\"square:0:1:0\">room 0, square 1, 0</a>: switch"),
        std::string::npos);
    EXPECT_NE(level_view::TriggersOnItemHtml(f.hidden, 18).find("no trigger"), std::string::npos);
}

// The square's trigger, given a current toward sink 5 and flyby 4 too:
// each is told of it by its own kind of action, and nothing else is.
TEST(SquareDetails, WhatATriggerActsOnListsTheTriggerSquare) {
    Fixture f;
    world::TriggerAction current;
    current.action = world::trigger_action::kCurrent;
    current.parameter = 5;
    world::TriggerAction flyby;
    flyby.action = world::trigger_action::kFlyby;
    flyby.parameter = 4;
    f.hidden.actions.push_back(current);
    f.hidden.actions.push_back(flyby);
    // Raising the count to 4 makes the trigger's run take in the two actions pushed above.
    f.hidden.entries[1].actionCount = 4;
    const std::string listed = "<a href=\"square:0:1:0\">room 0, square 1, 0</a>: switch";
    const struct {
        const char* what;
        std::string html;
        bool triggered;
    } cases[] = {
        {"item 17", level_view::TriggersOnItemHtml(f.hidden, 17), true},
        {"item 3, which only a camera's number names", level_view::TriggersOnItemHtml(f.hidden, 3), false},
        {"camera 3", level_view::TriggersOnCameraHtml(f.hidden, 3), true},
        {"sink 5", level_view::TriggersOnCameraHtml(f.hidden, 5), true},
        {"camera 17, which only an item's number names", level_view::TriggersOnCameraHtml(f.hidden, 17), false},
        {"flyby 4", level_view::TriggersOnFlybyHtml(f.hidden, 4), true},
        {"flyby 3", level_view::TriggersOnFlybyHtml(f.hidden, 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.html.find("Triggered by"), std::string::npos) << c.html;
        // Each page says "Triggered by". It lists the square only when an action of the page's own
        // kind names that number, and says "no trigger" otherwise.
        EXPECT_EQ(c.html.find(listed) != std::string::npos, c.triggered) << c.html;
        EXPECT_EQ(c.html.find("no trigger") != std::string::npos, !c.triggered) << c.html;
    }
}

TEST(SquareDetails, ASquareLinkNamesOnlyASquareTheLevelHolds) {
    const Fixture f;
    const struct {
        const char* link;
        bool found;
    } cases[] = {{"square:0:1:0", true},  {"square:0:1:1", true}, {"square:0:2:0", false},
                 {"square:1:0:0", false}, {"square:0:1", false},  {"square:0:1:0:", false},
                 {"square:a:1:0", false}, {"item:3", false},      {"square:0:70000:0", false}};
    // Square (1, 1) is inside the grid even though it holds no data. x 2 is past xCount, room 1
    // has no squares, and a wrong field count, a trailing colon, a letter or an out-of-range
    // number each give nothing.
    for (const auto& c : cases) EXPECT_EQ(level_view::SquareOfLink(f.hidden, c.link).has_value(), c.found) << c.link;
}

// The room map's summary of a square, its opening, and the square under a
// pixel with north up.
TEST(RoomMap, SumsUpSquaresAndFindsThemNorthUp) {
    const Fixture f;
    // The summary gives heights in units, not steps, and mentions the opening and the trigger
    // entry.
    EXPECT_EQ(level_view::SquareSummary(f.hidden, {0, 1, 0}),
              "square 1, 0: floor -1024, ceiling -3072; opening into room 1; trigger");
    EXPECT_EQ(level_view::OpeningOf(f.hidden, {0, 1, 0}), std::optional<std::uint32_t>(1));
    EXPECT_FALSE(level_view::OpeningOf(f.hidden, {0, 0, 0}).has_value());
    EXPECT_EQ(level_view::SquareSummary(f.hidden, {0, 5, 0}), "");

    // 2 x 2 squares in 88 x 106 beside the legend: cells of 40 (the most),
    // the grid centred.
    level_view::RoomMap map(0, 0, 88, 106);
    map.size(88, 106 + map.LegendHeight());
    map.SetRoom(&f.hidden, 0);
    // With north up, z grows upward, so the bottom row is z 0 and the top row is z 1.
    const auto south = map.SquareAtPixel(4 + 40 + 5, 4 + 40 + 5);  // right column, bottom row
    ASSERT_TRUE(south.has_value());
    EXPECT_EQ(*south, (level_view::SquarePlace{0, 1, 0}));
    const auto north = map.SquareAtPixel(4 + 5, 4 + 5);
    ASSERT_TRUE(north.has_value());
    EXPECT_EQ(*north, (level_view::SquarePlace{0, 0, 1}));
    // Pixel (2, 2) lies in the margin, and x 87 lies past the right edge of the grid.
    EXPECT_FALSE(map.SquareAtPixel(2, 2).has_value());
    EXPECT_FALSE(map.SquareAtPixel(87, 50).has_value());
    // Room 9 is past hidden.rooms, so the map holds no room.
    map.SetRoom(&f.hidden, 9);
    EXPECT_FALSE(map.Room().has_value()) << "a room the level lacks is not drawn";
}

}  // namespace
