// Small files that claim much or hide their rooms: the world holds no more
// placements than a level can need, resolves alternates that name each
// other, and lists once what it left out or resolved.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "hostile_levels.h"
#include "world/world_problems.h"
#include "world_level.h"

namespace {

// One parameter of the suite. It holds a builder for a hostile level, the single problem kind
// expected once missing-moveable lines are filtered out, the text that must follow the kind, and a
// check run on the decoded world.
struct HostileCase {
    std::string name;
    std::function<level_writer::HostileLevel()> make;
    std::string_view kind;  // the one problem expected
    std::string line;       // the rest of the problem's line
    std::function<void(const world::World&)> check;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints as its
// name instead of as the raw bytes of its std::function members.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// Every room shows in one state at least, and of each pair exactly one
// room in each state.
void EveryRoomShowsOnce(const world::World& world) {
    // Counts how many alternate pairs each room belongs to. A room in two pairs fails the
    // EXPECT_LE below.
    std::vector<int> pairsOf(world.rooms.size(), 0);
    for (const world::AlternatePair& pair : world.alternatePairs) {
        ++pairsOf[pair.room];
        ++pairsOf[pair.alternate];
        // In each state, a pair's room and its alternate must differ in whether they show, so
        // exactly one of the two is visible.
        for (const bool alternateState : {false, true}) {
            EXPECT_NE(world::RoomShown(world.rooms[pair.room], alternateState),
                      world::RoomShown(world.rooms[pair.alternate], alternateState));
        }
    }
    // Rooms in no pair, such as room 4 of a five-room ring, must still show in at least one state.
    for (std::size_t r = 0; r < world.rooms.size(); ++r) {
        EXPECT_TRUE(world::RoomShown(world.rooms[r], false) || world::RoomShown(world.rooms[r], true)) << "room " << r;
        EXPECT_LE(pairsOf[r], 1) << "room " << r;
    }
}

// An item count 1000 beyond the world's limit, so the flood is always cut and reported.
constexpr std::size_t kPastTheLimit = world::kMostPlacements + 1000;

std::vector<HostileCase> Cases() {
    using namespace level_writer;
    return {
        {"TwoRoomsNameEachOther", [] { return AlternateRing(2); }, world::problem::kAlternateRoomPaired,
         " (room 1: alternate 0 (room 1 is paired already))",
         [](const world::World& w) {
             // Room 0 takes room 1 as its alternate. Room 1 naming 0 back is refused as already
             // paired, which leaves one pair.
             ASSERT_EQ(w.alternatePairs.size(), 1u);
             EXPECT_EQ(w.alternatePairs[0].room, 0u);
             EXPECT_EQ(w.alternatePairs[0].alternate, 1u);
             EveryRoomShowsOnce(w);
         }},
        {"ARingOfTwentyThousandRooms", [] { return AlternateRing(20000); }, world::problem::kAlternateRoomPaired,
         " (10000 times; first: room 1: alternate 2 (room 1 is paired already))",
         [](const world::World& w) {
             // Each even room pairs with the next; each odd room's claim on the following room is
             // refused, 10000 times in all. The problem is listed once, with its count and first
             // instance.
             EXPECT_EQ(w.alternatePairs.size(), 10000u);
             EveryRoomShowsOnce(w);
         }},
        {"AnOddRingLeavesOneRoomUnpaired", [] { return AlternateRing(5); }, world::problem::kAlternateRoomPaired,
         " (3 times; first: room 1: alternate 2 (room 1 is paired already))",
         [](const world::World& w) {
             // Pairs (0,1) and (2,3) form. Rooms 1, 3 and 4 are refused, room 4 because room 0 is
             // taken, so room 4 stays unpaired and shows in both states.
             EXPECT_EQ(w.alternatePairs.size(), 2u);
             EXPECT_TRUE(world::RoomShown(w.rooms[4], false) && world::RoomShown(w.rooms[4], true));
             EveryRoomShowsOnce(w);
         }},
        {"StaticsPastTheLimit", [] { return StaticFlood(2, 65535); }, world::problem::kStaticsPastLimit,
         " (room 1, static 1 and those after it; 65536 held)",
         [](const world::World& w) {
             EXPECT_EQ(w.statics.size(), world::kMostPlacements);
             // The last static kept is room 1's first, which matches the line saying room 1's
             // static 1 onward was left out.
             EXPECT_EQ(w.statics.back().room, 1u);
             EXPECT_EQ(w.statics.back().indexInRoom, 0u);
         }},
        {"ItemsPastTheLimit", [] { return MarkerFlood(static_cast<std::uint32_t>(kPastTheLimit)); },
         world::problem::kItemsPastLimit, " (item 65536 and those after it; 65536 held)",
         [](const world::World& w) {
             EXPECT_EQ(w.items.size(), world::kMostPlacements);
             // The last kept item has index kMostPlacements - 1, so item 65536 is the first one
             // dropped, as the problem line says.
             EXPECT_EQ(w.items.back().item, world::kMostPlacements - 1);
         }},
    };
}

class HostileWorld : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileWorld, StaysBoundedAndSaysWhatItDid) {
    const HostileCase& c = GetParam();
    const level_writer::HostileLevel hostile = c.make();
    const auto decoded = world_level::Decode(hostile.level, hostile.damage);
    std::vector<std::string> lines;
    for (const std::string& line : decoded->problems) {
        // A marker flood also names no moveable: that is not this case's.
        if (line.rfind(world::problem::kItemMoveableMissing, 0) != 0) lines.push_back(line);
    }
    // Exactly one line must remain: a repeated problem is collapsed into one line with a count,
    // not listed once per occurrence.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(decoded->problems);
    EXPECT_EQ(lines[0], std::string(c.kind) + c.line);
    c.check(decoded->world);
}

// Each instance is named after its case, so every name must be a valid GoogleTest identifier.
INSTANTIATE_TEST_SUITE_P(Cases, HostileWorld, ::testing::ValuesIn(Cases()),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
