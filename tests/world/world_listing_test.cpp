// The lists of rooms, items and statics against the values the writer
// stored, bounded on hostile levels, and the filter typed above them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostile_levels.h"
#include "listed_level.h"
#include "world/list_filter.h"
#include "world/object_type_names.h"
#include "world/room_openings.h"
#include "world/world_listing.h"
#include "world_level.h"

namespace world {
// gtest calls this to print RoomLink values in failures; it sits in namespace world so
// argument-dependent lookup finds it.
void PrintTo(const RoomLink& link, std::ostream* os) {
    *os << link.room << (link.exists ? "" : " (missing)");
}
}  // namespace world

namespace {

using namespace listed_level;

// Each test decodes afresh. Through the using-directive, Description here is listed_level's, so
// rows are checked against that level's written values.
class WorldListing : public testing::Test {
protected:
    void SetUp() override {
        decoded = world_level::Decode(Description());
        listing = world::ListLevel(*decoded->level, decoded->world);
    }

    std::unique_ptr<world_level::Decoded> decoded;
    world::LevelListing listing;
};

TEST_F(WorldListing, ItemsKeepTheirStoredFieldsAndMarkWhatNamesNothing) {
    struct Expected {
        std::int32_t moveable;
        bool roomExists;
        double degrees;
        std::string mask;
        std::int32_t placement;  // the world leaves out the item in a missing room
    };
    // Item 2 sits in a room the level lacks, so it gets no placement, and item 3's placement
    // becomes 2.
    const Expected expected[] = {
        {0, true, 90, "11111", 0},
        {-1, true, 270, "10100", 1},
        {0, false, 0, "00000", -1},
        {0, true, 45, "00001", 2},
    };
    ASSERT_EQ(listing.items.size(), Items().size());
    for (std::size_t i = 0; i < Items().size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const level_writer::Item& written = Items()[i];
        const world::ItemRow& row = listing.items[i];
        EXPECT_EQ(row.index, i);
        EXPECT_EQ(row.type, written.type);
        EXPECT_EQ(row.moveable, expected[i].moveable);
        EXPECT_EQ(row.room, written.room);
        EXPECT_EQ(row.roomExists, expected[i].roomExists);
        EXPECT_EQ(row.position.x, written.x);
        EXPECT_EQ(row.position.y, written.y);
        EXPECT_EQ(row.position.z, written.z);
        // The cast compares the stored angle as the 16-bit unsigned value the row holds.
        EXPECT_EQ(row.angle, static_cast<std::uint16_t>(written.angle));
        EXPECT_DOUBLE_EQ(row.angleDegrees, expected[i].degrees);
        EXPECT_EQ(row.light, written.light);
        EXPECT_EQ(row.parameter, written.parameter);
        EXPECT_EQ(row.flags, written.flags);
        EXPECT_EQ(row.activationMask, expected[i].mask);
        EXPECT_EQ(row.placement, expected[i].placement);
        if (row.placement >= 0) {
            // A placement indexes the world's items, and that entry must point back at item i.
            EXPECT_EQ(decoded->world.items.at(static_cast<std::size_t>(row.placement)).item, i);
        }
    }
}

TEST_F(WorldListing, StaticsListEveryStoredPlacementInRoomOrder) {
    struct Expected {
        std::uint32_t room, indexInRoom;
        const level_writer::RoomStatic& written;
        std::int32_t staticMesh, placement;
        double degrees;
    };
    const Expected expected[] = {
        {0, 0, Rooms()[0].statics[0], 0, 0, 90},
        {0, 1, Rooms()[0].statics[1], -1, -1, 270},  // no static mesh has its id
        {1, 0, Rooms()[1].statics[0], 0, 1, 45},
    };
    // Room 0's two statics come before room 1's one: rows follow room order, then order within the
    // room.
    ASSERT_EQ(listing.statics.size(), std::size(expected));
    for (std::size_t s = 0; s < std::size(expected); ++s) {
        SCOPED_TRACE("row " + std::to_string(s));
        const world::StaticRow& row = listing.statics[s];
        const Expected& e = expected[s];
        EXPECT_EQ(row.room, e.room);
        EXPECT_EQ(row.indexInRoom, e.indexInRoom);
        EXPECT_EQ(row.meshId, e.written.meshId);
        EXPECT_EQ(row.staticMesh, e.staticMesh);
        EXPECT_EQ(row.position.x, e.written.x);
        EXPECT_EQ(row.position.y, e.written.y);
        EXPECT_EQ(row.position.z, e.written.z);
        EXPECT_EQ(row.rotation, e.written.rotation);
        EXPECT_DOUBLE_EQ(row.rotationDegrees, e.degrees);
        EXPECT_EQ(row.colour, e.written.colour);
        EXPECT_EQ(row.placement, e.placement);
        // A static whose id names no static mesh is listed with placement and mesh -1 and has no
        // world entry to compare.
        if (row.placement < 0) {
            EXPECT_EQ(row.mesh, -1);
            continue;
        }
        const world::StaticPlacement& placed = decoded->world.statics.at(static_cast<std::size_t>(row.placement));
        EXPECT_EQ(placed.room, row.room);
        EXPECT_EQ(placed.indexInRoom, row.indexInRoom);
        EXPECT_EQ(row.mesh, static_cast<std::int32_t>(placed.mesh));
    }
}

TEST_F(WorldListing, AStaticIsFoundByItsRoomAndPlaceInTheRoom) {
    struct Case {
        std::uint32_t room, indexInRoom;
        std::size_t row;  // rows.size(): none
    };
    // FindStaticRow answers rows.size() when nothing matches; taking it from the listing keeps the
    // table independent of the row count.
    const std::size_t none = listing.statics.size();
    // Existing pairs map to rows 0, 1 and 2. A place beyond a room's statics, a room with none (2)
    // and a room beyond the level (7) all give none.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {0, 2, none}, {1, 1, none}, {2, 0, none}, {7, 0, none}};
    for (const Case& c : cases) {
        EXPECT_EQ(world::FindStaticRow(listing.statics, c.room, c.indexInRoom), c.row)
            << "room " << c.room << ", static " << c.indexInRoom;
    }
    // Every placement the world holds finds the row that names it.
    for (std::size_t p = 0; p < decoded->world.statics.size(); ++p) {
        const world::StaticPlacement& placed = decoded->world.statics[p];
        const std::size_t row = world::FindStaticRow(listing.statics, placed.room, placed.indexInRoom);
        // ASSERT keeps listing.statics[row] in range.
        ASSERT_LT(row, listing.statics.size());
        EXPECT_EQ(listing.statics[row].placement, static_cast<std::int32_t>(p));
    }
}

TEST_F(WorldListing, RoomsDescribeTheirGeometryOpeningsAndAlternates) {
    struct Expected {
        std::size_t items;
        std::vector<world::RoomLink> neighbours;
        std::size_t lights;
        bool underWater;
        bool hasAlternate;
        world::RoomLink alternate;
        std::uint8_t group;
    };
    const Expected expected[] = {
        {1, {{1, true}, {2, true}, {kMissingRoom, false}}, kRoom0Lights, false, false, {}, 0},
        {1, {{0, true}}, 0, true, true, {2, true}, kRoom1Group},
        {1, {{0, true}}, 0, false, false, {}, 0},  // item 3; item 2's room 7 counts for none
    };
    ASSERT_EQ(listing.rooms.size(), kRooms);
    for (std::size_t r = 0; r < kRooms; ++r) {
        SCOPED_TRACE("room " + std::to_string(r));
        const level_writer::RoomGeometry& written = Rooms()[r];
        const world::RoomRow& row = listing.rooms[r];
        EXPECT_EQ(row.index, r);
        EXPECT_EQ(row.originX, written.x);
        EXPECT_EQ(row.originZ, written.z);
        EXPECT_EQ(row.yBottom, written.yBottom);
        EXPECT_EQ(row.yTop, written.yTop);
        EXPECT_EQ(row.vertices, written.vertices.size());
        // A room's face count is its rectangles plus its triangles.
        EXPECT_EQ(row.faces, written.rectangles.size() + written.triangles.size());
        EXPECT_EQ(row.statics, written.statics.size());
        EXPECT_EQ(row.items, expected[r].items);
        EXPECT_EQ(row.portals, written.portals.size());
        EXPECT_EQ(row.neighbours, expected[r].neighbours);
        EXPECT_EQ(row.lights, expected[r].lights);
        EXPECT_EQ(row.xSectors, written.numXSectors);
        EXPECT_EQ(row.zSectors, written.numZSectors);
        EXPECT_EQ(row.flags, written.flags);
        EXPECT_EQ(row.underWater, expected[r].underWater);
        EXPECT_EQ(row.hasAlternate, expected[r].hasAlternate);
        // The alternate is compared only where the row claims one.
        if (row.hasAlternate) {
            EXPECT_EQ(row.alternate, expected[r].alternate);
        }
        EXPECT_EQ(row.alternateGroup, expected[r].group);
    }
}

TEST(WorldListingBounds, FloodsAreListedUpToWhatTheWorldHolds) {
    // Asks for 1000 more placements than the world holds, so the cap is certainly reached.
    constexpr std::size_t kPastTheLimit = world::kMostPlacements + 1000;
    {
        const level_writer::HostileLevel flood = level_writer::MarkerFlood(static_cast<std::uint32_t>(kPastTheLimit));
        const auto decoded = world_level::Decode(flood.level, flood.damage);
        const std::vector<world::ItemRow> items = world::ListItems(*decoded->level, decoded->world);
        // Items beyond kMostPlacements are cut from the listing, and the last one listed is the
        // last placement.
        ASSERT_EQ(items.size(), world::kMostPlacements);
        EXPECT_EQ(items.back().placement, static_cast<std::int32_t>(world::kMostPlacements - 1));
        // The marker flood puts every item in room 0; the room's item count stops at the same cap
        // as the listing.
        EXPECT_EQ(world::ListRooms(*decoded->level).at(0).items, world::kMostPlacements);
    }
    {
        // Two rooms of 65535 statics each: the last that fits is room 1's first.
        const level_writer::HostileLevel flood = level_writer::StaticFlood(2, 65535);
        const auto decoded = world_level::Decode(flood.level, flood.damage);
        const std::vector<world::StaticRow> statics = world::ListStatics(*decoded->level, decoded->world);
        ASSERT_EQ(statics.size(), world::kMostPlacements);
        // A stride of 4099 samples rows across both rooms; each row's placement equals its
        // position, so placements are numbered in row order with no gaps.
        for (std::size_t s = 0; s < statics.size(); s += 4099)
            EXPECT_EQ(statics[s].placement, static_cast<std::int32_t>(s)) << "row " << s;
        // Room 0's 65535 rows plus room 1's first make up all kMostPlacements rows.
        EXPECT_EQ(statics.back().room, 1u);
        EXPECT_EQ(statics.back().indexInRoom, 0u);
    }
}

// The text typed and the indices expected to match among items, statics and rooms.
struct FilterCase {
    const char* text;
    std::vector<std::size_t> items, statics, rooms;
};

// gtest prints each parameter with this, so a failure names the filter text.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// Items (index, type, room): 0 (0, 7, 0), 1 (1, 8, 1), 2 (2, 7, 7), 3 (3, 7, 2).
// Statics (place in room, id, room): (0, 50, 0), (1, 99, 0), (0, 50, 1).
const FilterCase kFilterCases[] = {
    {"", {0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2}},
    {"   ", {0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2}},
    {"7", {0, 2, 3}, {}, {}},
    {"2", {2, 3}, {}, {2}},
    {"1", {1}, {1, 2}, {1}},
    {"50", {}, {0, 2}, {}},
    {"room 2", {3}, {}, {2}},
    {"ROOM2", {3}, {}, {2}},
    {"room 7", {2}, {}, {}},
    {"room 0", {0}, {0, 1}, {0}},
    {"type 7", {0, 2, 3}, {}, {}},
    {"id 8", {1}, {}, {}},
    {"id 99", {}, {1}, {}},
    {"type 7 room 0", {0}, {}, {}},
    {"type 7, room 2", {3}, {}, {}},
    {"7 0", {0}, {}, {}},
    {"index 1", {1}, {1}, {1}},
    {"room -1", {}, {}, {}},
    {"room", {}, {}, {}},
    {"room x", {}, {}, {}},
    {"lara", {}, {}, {}},
    {"3.5", {}, {}, {}},
    {"-", {}, {}, {}},
    {"99999999999999999999999", {}, {}, {}},
};

// Runs each filter text against the rows of a fresh WorldListing fixture.
class ListFilterTable : public WorldListing, public testing::WithParamInterface<FilterCase> {};

// Per the table: empty or blank text matches every row. A bare number matches a row's index, type,
// id or room, and a keyword ("room", "type", "id", "index") restricts it to that field, with case
// and spaces ignored ("ROOM2"). Every term must match ("7 0" leaves item 0), and commas separate
// terms. Negative, fractional, overflowing or unknown text matches nothing.
TEST_P(ListFilterTable, MatchesTheRowsItNames) {
    const FilterCase& c = GetParam();
    const world::ListFilter filter(c.text);
    // MatchingRows answers the indices of the matching rows in order, which the expected vectors
    // list.
    EXPECT_EQ(world::MatchingRows(listing.items, filter), c.items);
    EXPECT_EQ(world::MatchingRows(listing.statics, filter), c.statics);
    EXPECT_EQ(world::MatchingRows(listing.rooms, filter), c.rooms);
}

INSTANTIATE_TEST_SUITE_P(Texts, ListFilterTable, testing::ValuesIn(kFilterCases));

// Words are asked of the names of the items' types (7 and 8 named here);
// statics' ids are static meshes, not object types, and have no names.
const FilterCase kNamedFilterCases[] = {
    {"puzzle", {0, 2, 3}, {}, {}},  {"PUZ", {0, 2, 3}, {}, {}},  {"item", {0, 2, 3}, {}, {}},
    {"type door", {1}, {}, {}},     {"id DOOR", {1}, {}, {}},    {"puzzle_item", {0, 2, 3}, {}, {}},
    {"puzzle room 2", {3}, {}, {}}, {"door puzzle", {}, {}, {}}, {"uzzle", {}, {}, {}},
    {"lara", {}, {}, {}},           {"room door", {}, {}, {}},   {"type 8", {1}, {}, {}},
};

class NamedListFilterTable : public WorldListing, public testing::WithParamInterface<FilterCase> {};

TEST_P(NamedListFilterTable, MatchesWordsOfTheTypesNames) {
    const FilterCase& c = GetParam();
    // The table --list items reads in the command line's tests.
    const base::Result<world::NameTable> table =
        world::ReadNameTable("7\tPUZZLE_ITEM3\nNO_TAB\n# a comment\nx8\tWRONG\n8\tDOOR_TYPE1\n");
    ASSERT_TRUE(table.ok());
    // Adds the built-in names to those read from the table, and the filter is asked of the result.
    const world::ObjectTypeNames names = world::WithBuiltInNames(table->names);
    const world::ListFilter filter(c.text);
    // With names, a word matches the start of a word in a type's name, in any case. "PUZ" and
    // "item" reach PUZZLE_ITEM3, but "uzzle" does not. Every word must match one row ("door
    // puzzle" matches none), and "room" takes a number, not a word. Statics have no names, so
    // words never match them.
    EXPECT_EQ(world::MatchingRows(listing.items, filter, &names), c.items);
    EXPECT_EQ(world::MatchingRows(listing.statics, filter, &names), c.statics);
    EXPECT_EQ(world::MatchingRows(listing.rooms, filter, &names), c.rooms);
}

INSTANTIATE_TEST_SUITE_P(Texts, NamedListFilterTable, testing::ValuesIn(kNamedFilterCases));

// A room's openings: the room each opens into and its corners moved by the
// room's origin; none for a room the level does not have.
TEST_F(WorldListing, OpeningsGiveTheirRoomAndCornersInFileCoordinates) {
    // Room 0's openings come in file order; the last opens into kMissingRoom and is marked as not
    // existing.
    const std::vector<world::RoomOpening> openings = world::RoomOpenings(*decoded->level, 0);
    const std::vector<std::uint16_t> into = {1, 2, 1, kMissingRoom};
    ASSERT_EQ(openings.size(), into.size());
    for (std::size_t p = 0; p < openings.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(openings[p].room, into[p]);
        EXPECT_EQ(openings[p].roomExists, into[p] < kRooms);
        const auto& written = Rooms()[0].portals[p].corners;
        for (std::size_t c = 0; c < 4; ++c) {
            // x and z are moved by the room's origin, while y stays as stored, since the room's
            // origin has no y.
            EXPECT_FLOAT_EQ(openings[p].corners[c].x, static_cast<float>(Rooms()[0].x + written[c].x));
            EXPECT_FLOAT_EQ(openings[p].corners[c].y, static_cast<float>(written[c].y));
            EXPECT_FLOAT_EQ(openings[p].corners[c].z, static_cast<float>(Rooms()[0].z + written[c].z));
        }
    }
    EXPECT_EQ(world::RoomOpenings(*decoded->level, 1).size(), 1u);
    // A room index equal to the room count gives an empty list rather than a failure.
    EXPECT_TRUE(world::RoomOpenings(*decoded->level, kRooms).empty());
}

}  // namespace
