// The lists' rows: what each selects, the filter, and the order sorted.
#include <gtest/gtest.h>

#include "level_view/list_entries.h"

namespace {

// Builds an item row for the first test's two-room world, so roomExists holds only for rooms 0 and
// 1; any other room, such as 7, is expected to show as "(missing)".
world::ItemRow Item(std::uint32_t index, std::int16_t type, std::int16_t room, std::int32_t placement) {
    world::ItemRow row;
    row.index = index;
    row.type = type;
    row.room = room;
    row.roomExists = room < 2;
    row.placement = placement;
    row.activationMask = "00000";
    return row;
}

TEST(ListEntries, RowsSelectTheirPlacementsAndSortAndFilterAsAsked) {
    world::World world;
    world.rooms.resize(2);
    world.items.resize(2);
    world.items[0].room = 1;
    world.items[1].room = 0;
    world::LevelListing listing;
    // Rows 0 and 1 point at world placements 0 and 1. Row 2 has placement -1, which names no
    // placement, and sits in room 7, outside the two rooms.
    listing.items = {Item(0, 355, 1, 0), Item(1, 12, 0, 1), Item(2, 355, 7, -1)};
    world::RoomRow room;
    room.index = 1;
    // The second neighbour's false flag marks room 9 as absent, so the row's last cell reads "0 9
    // (missing)".
    room.neighbours = {{0, true}, {9, false}};
    // The first room row is left default, so it has no index 1 and cannot select room 1.
    listing.rooms = {world::RoomRow{}, room};

    const auto items = level_view::ListEntries(listing, world, level_view::ListKind::Items);
    ASSERT_EQ(items.size(), 3u);
    ASSERT_TRUE(items[1].target.has_value());
    EXPECT_EQ(items[1].target->kind, world::HitKind::Item);
    EXPECT_EQ(items[1].target->index, 1u);
    EXPECT_FALSE(items[2].target.has_value()) << "an item the world left out selects nothing";
    EXPECT_EQ(items[2].cells[2], "7 (missing)");
    // Each row holds one cell per column of its list kind.
    EXPECT_EQ(items[0].cells.size(), level_view::ListColumns(level_view::ListKind::Items).size());

    const auto rooms = level_view::ListEntries(listing, world, level_view::ListKind::Rooms);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].cells.back(), "0 9 (missing)");
    world::RayHit roomHit;
    roomHit.kind = world::HitKind::Room;
    roomHit.index = 1;
    // The face is set to a value no room row names, to show that a room hit selects its row by
    // index alone.
    roomHit.face = 42;
    EXPECT_TRUE(level_view::EntrySelects(rooms[1], roomHit)) << "a room whatever its face";
    EXPECT_FALSE(level_view::EntrySelects(rooms[0], roomHit));

    const struct {
        const char* filter;
        std::size_t column;
        bool ascending;
        std::vector<std::size_t> shown;
    } cases[] = {
        {"", 0, true, {0, 1, 2}},   {"", 0, false, {2, 1, 0}}, {"", 1, true, {1, 0, 2}},
        {"355", 0, true, {0, 2}},   {"room 7", 0, true, {2}},  {"355 room 1", 0, true, {0}},
        {"type 12", 2, false, {1}}, {"nonsense", 0, true, {}}, {"", 99, true, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // ShownEntries returns indices into items in display order. Every filter word must match
        // for a row to stay: "355 room 1" keeps row 0 and drops row 2, which shares the type but
        // is in room 7. Sorting column 1 ascending puts type 12 (row 1) before the two 355s, and
        // the tie keeps index order, giving {1, 0, 2}. Column 99 is past every column and leaves
        // index order.
        EXPECT_EQ(level_view::ShownEntries(items, world::ListFilter(c.filter), c.column, c.ascending), c.shown);
    }
}

// The items' and AI objects' types show their names beside their numbers,
// and the filter matches words of the names; the type column still sorts
// by number.
TEST(ListEntries, ObjectTypesShowAndFilterByTheirNames) {
    world::World world;
    world::LevelListing listing;
    listing.items = {Item(0, 355, 1, -1), Item(1, 0, 0, -1), Item(2, 12, 0, -1)};
    // A one-line, tab-separated table names only type 355. WithBuiltInNames adds the built-in
    // names, which give type 0 its name LARA; type 12 has no name in either, so it shows its bare
    // number.
    const base::Result<world::NameTable> table = world::ReadNameTable("355\tPUZZLE_HOLE3\n");
    ASSERT_TRUE(table.ok());
    const auto items =
        level_view::ListEntries(listing, world, level_view::ListKind::Items, world::WithBuiltInNames(table->names));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].cells[1], "355 PUZZLE_HOLE3");
    EXPECT_EQ(items[1].cells[1], "0 LARA");
    EXPECT_EQ(items[2].cells[1], "12");
    const struct {
        const char* filter;
        std::vector<std::size_t> shown;
    } cases[] = {
        {"lara", {1}}, {"puzzle", {0}}, {"type hole", {0}}, {"puzzle room 0", {}}, {"12", {2}}, {"door", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(level_view::ShownEntries(items, world::ListFilter(c.filter), 1, true), c.shown);
    }
    // Sorting the type column goes by number, 0 < 12 < 355, so rows 1, 2 and 0 are shown in that
    // order.
    EXPECT_EQ(level_view::ShownEntries(items, world::ListFilter(""), 1, true), (std::vector<std::size_t>{1, 2, 0}));

    // AI objects' types are object types too, named and filtered alike.
    world::HiddenData hidden;
    hidden.aiObjects.resize(3);
    hidden.aiObjects[0].type = 355;
    // Room 1 matches item 0's room, so "puzzle room 0" also excludes this object.
    hidden.aiObjects[0].room = 1;
    hidden.aiObjects[1].type = 12;
    hidden.aiObjects[2].type = 0;
    const auto ai =
        level_view::HiddenListEntries(hidden, level_view::ListKind::Ai, world::WithBuiltInNames(table->names));
    ASSERT_EQ(ai.size(), 3u);
    EXPECT_EQ(ai[0].cells[1], "355 PUZZLE_HOLE3");
    EXPECT_EQ(ai[1].cells[1], "12");
    EXPECT_EQ(ai[2].cells[1], "0 LARA");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        std::vector<std::size_t> shown;
        // The AI types run 355, 12, 0 where the items ran 355, 0, 12. Item row 1 therefore maps to
        // AI row 2 and item row 2 to AI row 1.
        for (std::size_t n : c.shown) shown.push_back(n == 0 ? 0 : n == 1 ? 2 : 1);
        EXPECT_EQ(level_view::ShownEntries(ai, world::ListFilter(c.filter), 1, true), shown);
    }
}

TEST(ListEntries, HiddenRowsNameTheirSquareOrMarker) {
    world::HiddenData hidden;
    world::FloorEntry trigger;
    // Sub-function 2 is shown as "switch". The trigger's one action, starting at action 0, is
    // action parameter 17, shown as "activates item 17".
    trigger.function = world::floor_function::kTrigger;
    trigger.subFunction = 2;
    trigger.mask = 0x1F;
    trigger.firstAction = 0;
    trigger.actionCount = 1;
    hidden.entries = {trigger};
    world::TriggerAction action;
    action.parameter = 17;
    hidden.actions = {action};
    // Each place gives room, square x, square z and then an entry index. The first names room 3,
    // square 1, 2, entry 0.
    hidden.triggers = {world::TriggerPlace{3, 1, 2, 0}, world::TriggerPlace{4, 0, 0, 9}};  // the second names no entry
    world::Camera sink;
    sink.sink = true;
    // Camera 1 is a sink, so its row's marker has kind Sink, index 1 and sub-index 0.
    hidden.cameras = {world::Camera{}, sink};
    world::FlybySequence sequence;
    sequence.sequence = 5;
    sequence.cameras.resize(2);
    // Only the second camera of sequence 5 gets index 8. The filter "index 8" therefore keeps
    // flyby row 1, whose marker is sequence position 0, camera 1.
    sequence.cameras[1].index = 8;
    hidden.flybys = {sequence};

    const auto triggers = level_view::HiddenListEntries(hidden, level_view::ListKind::Triggers);
    ASSERT_EQ(triggers.size(), 1u);
    ASSERT_TRUE(triggers[0].square.has_value());
    EXPECT_EQ(*triggers[0].square, (level_view::SquarePlace{3, 1, 2}));
    EXPECT_EQ(triggers[0].cells[2], "switch");
    EXPECT_EQ(triggers[0].cells[6], "activates item 17") << "in the words the square's details use";
    EXPECT_EQ(triggers[0].cells.size(), level_view::ListColumns(level_view::ListKind::Triggers).size());
    EXPECT_EQ(level_view::ShownEntries(triggers, world::ListFilter("room 3"), 0, true).size(), 1u);
    EXPECT_TRUE(level_view::ShownEntries(triggers, world::ListFilter("room 4"), 0, true).empty());

    const auto cameras = level_view::HiddenListEntries(hidden, level_view::ListKind::Cameras);
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[1].marker, (level_view::MarkerRef{level_view::MarkerKind::Sink, 1, 0}));
    const auto flybys = level_view::HiddenListEntries(hidden, level_view::ListKind::Flybys);
    ASSERT_EQ(flybys.size(), 2u);
    EXPECT_EQ(flybys[1].marker, (level_view::MarkerRef{level_view::MarkerKind::Flyby, 0, 1}));
    EXPECT_EQ(level_view::ShownEntries(flybys, world::ListFilter("index 8"), 0, true), std::vector<std::size_t>{1});
    // Hidden data gives no rows for the item list kind.
    EXPECT_TRUE(level_view::HiddenListEntries(hidden, level_view::ListKind::Items).empty());

    // A selection in the view selects the row of its square or marker; no
    // row selects nothing.
    EXPECT_TRUE(level_view::EntrySelects(triggers[0], level_view::SquarePlace{3, 1, 2}));
    // The same numbers with x and z swapped name another square and do not select the row.
    EXPECT_FALSE(level_view::EntrySelects(triggers[0], level_view::SquarePlace{3, 2, 1}));
    EXPECT_TRUE(level_view::EntrySelects(cameras[1], level_view::MarkerRef{level_view::MarkerKind::Sink, 1, 0}));
    // A marker of another kind does not select the row, even with the same indices.
    EXPECT_FALSE(level_view::EntrySelects(cameras[1], level_view::MarkerRef{level_view::MarkerKind::Camera, 1, 0}));
    EXPECT_FALSE(level_view::EntrySelects(cameras[0], level_view::SquarePlace{3, 1, 2}));
    for (const auto& entry : triggers) EXPECT_FALSE(level_view::EntrySelects(entry, std::monostate{}));
}

}  // namespace
