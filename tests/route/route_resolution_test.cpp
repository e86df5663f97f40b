// Waypoints made on a level and resolved against it and against a changed
// copy (an item moved, one taken out, every index shifted by an inserted
// item, a static moved, a room moved): found, moved and missing as
// expected, nothing dropped; and the nearest place of a kind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "route/level_waypoints.h"
#include "route/nearest_places.h"
#include "route/route_length.h"
#include "route/route_resolution.h"
#include "route_level.h"

namespace route {
// Defined in namespace route so that gtest finds these overloads by argument lookup and prints
// status names and positions in failure messages.
void PrintTo(WaypointStatus status, std::ostream* os) {
    *os << StatusName(status);
}
void PrintTo(const Position& p, std::ostream* os) {
    *os << "[" << p.x << ", " << p.y << ", " << p.z << "]";
}
}  // namespace route

namespace {

using namespace route_level;
using route::Position;
using route::Resolved;
using route::Waypoint;
using route::WaypointStatus;

// Both levels are built and read again for each test.
class RouteResolution : public testing::Test {
protected:
    void SetUp() override {
        original = Read(Description(Version::Original));
        changed = Read(Description(Version::Changed));
    }

    // One of each kind, made from the original level as the level view makes them.
    std::vector<Waypoint> Waypoints() const {
        const records::LevelRecords& level = *original->records;
        std::vector<Waypoint> made;
        // The waypoints come in a fixed order: items 0 to 3, the static of each room, square (4,
        // 4) of room 0, the trigger square, square (1, 1) of room 1 and a free point in room 1.
        // Each is dereferenced because the original level holds all of them.
        for (std::uint32_t item = 0; item < 4; ++item) made.push_back(*route::ItemWaypoint(level, item));
        made.push_back(*route::StaticWaypoint(level, 0, 0));
        made.push_back(*route::StaticWaypoint(level, 1, 0));
        made.push_back(*route::SquareWaypoint(level, original->hidden, 0, 4, 4));
        made.push_back(*route::TriggerWaypoint(level, original->hidden, 0, kTriggerX, kTriggerZ));
        made.push_back(*route::SquareWaypoint(level, original->hidden, 1, 1, 1));
        made.push_back(*route::PointWaypoint(level, 1, {7000, -100, 1000}));
        return made;
    }

    std::unique_ptr<ReadLevel> original, changed;
};

TEST_F(RouteResolution, WaypointsTakeTheirPlacesFromTheLevel) {
    const std::vector<Waypoint> made = Waypoints();
    EXPECT_EQ(made[0].position, kA);
    EXPECT_EQ(made[0].type, kTypeA);
    EXPECT_EQ(made[1].room, 1u);
    EXPECT_EQ(made[4].position, kStatic0);
    EXPECT_EQ(made[4].mesh, kMesh0);
    // A square waypoint stands at the centre of its square: 4 * 1024 + 512 = 4608 on x and z.
    EXPECT_EQ(made[6].position, (Position{4 * 1024 + 512, 0, 4 * 1024 + 512}));
    // Room 1's origin of 6144 plus the centre of its square 1, 1536, gives x 7680.
    EXPECT_EQ(made[8].position, (Position{6144 + 1024 + 512, 0, 1024 + 512}));

    // What the level does not hold makes no waypoint.
    const records::LevelRecords& level = *original->records;
    // Each asks just past what the level holds: item 4 of four, static 1 of room 0's one, room 2
    // of two, and column 6 of a 6-square grid.
    EXPECT_FALSE(route::ItemWaypoint(level, 4));
    EXPECT_FALSE(route::StaticWaypoint(level, 0, 1));
    EXPECT_FALSE(route::StaticWaypoint(level, 2, 0));
    EXPECT_FALSE(route::SquareWaypoint(level, original->hidden, 0, 6, 0));
    EXPECT_FALSE(route::TriggerWaypoint(level, original->hidden, 0, 4, 4));  // a square without a trigger
    EXPECT_FALSE(route::PointWaypoint(level, 2, {}));
}

TEST_F(RouteResolution, OnItsOwnLevelEveryWaypointIsFoundWhereItStands) {
    const route::RouteLevel level(*original->records, original->hidden);
    for (const Waypoint& waypoint : Waypoints()) {
        SCOPED_TRACE(route::WaypointLabel(waypoint));
        const Resolved resolved = level.Resolve(waypoint);
        EXPECT_EQ(resolved.status, WaypointStatus::Found);
        EXPECT_EQ(resolved.position, waypoint.position);
        EXPECT_EQ(resolved.room, waypoint.room);
        EXPECT_TRUE(resolved.why.empty()) << resolved.why;
    }
}

TEST_F(RouteResolution, OnAChangedLevelEachWaypointSaysWhatBecameOfIt) {
    struct Expected {
        WaypointStatus status;
        Position now;
        std::uint32_t index;  // an item's or a static's now
        std::string why;
    };
    const Position movedA{kA.x + kItemMove, kA.y, kA.z};
    const Position movedB{kB.x, kB.y, kB.z + kRoom1Move};
    // Traced: item 0 is now index 1 and 1000 units east. Item 1 moved with its room, 2048 units.
    // Item 2 was taken out, so the missing case expects its saved index 2. The trigger square (2,
    // 3) has its centre at 2560, 3584. Room 1's square moves with the room, while the free point
    // keeps its absolute position and is found unchanged.
    const Expected expected[] = {
        {WaypointStatus::Moved, movedA, 1, "now item 1, 1000 units away"},
        {WaypointStatus::Moved, movedB, 2, "now item 2, 2048 units away"},
        {WaypointStatus::Missing, kC, 2, "no item of type 11 within 3 squares"},
        {WaypointStatus::Found, kD, 3, ""},  // its index shifted back by the one taken out
        {WaypointStatus::Found, kStatic0, 0, ""},
        {WaypointStatus::Moved,
         {kStatic1.x + kStaticMove, kStatic1.y, kStatic1.z},
         0,
         "static 0 of room 1 stands 600 units away"},
        {WaypointStatus::Found, {4 * 1024 + 512, 0, 4 * 1024 + 512}, 0, ""},
        {WaypointStatus::Found, {2 * 1024 + 512, 0, 3 * 1024 + 512}, 0, ""},
        {WaypointStatus::Moved,
         {6144 + 1024 + 512, 0, kRoom1Move + 1024 + 512},
         0,
         "room 1 has moved: the square is 2048 units away"},
        {WaypointStatus::Found, {7000, -100, 1000}, 0, ""},
    };
    const std::vector<Waypoint> made = Waypoints();
    const route::RouteLevel level(*changed->records, changed->hidden);
    ASSERT_EQ(made.size(), std::size(expected));
    for (std::size_t n = 0; n < made.size(); ++n) {
        SCOPED_TRACE("waypoint " + std::to_string(n) + ": " + route::WaypointLabel(made[n]));
        const Resolved resolved = level.Resolve(made[n]);
        EXPECT_EQ(resolved.status, expected[n].status);
        EXPECT_EQ(resolved.position, expected[n].now);
        if (made[n].kind == route::WaypointKind::Item) {
            EXPECT_EQ(resolved.item, expected[n].index);
        } else if (made[n].kind == route::WaypointKind::Static) {
            EXPECT_EQ(resolved.index, expected[n].index);
        }
        EXPECT_EQ(resolved.why, expected[n].why);
    }
}

TEST_F(RouteResolution, AWaypointAsItStandsNowIsFoundAgain) {
    const route::RouteLevel level(*changed->records, changed->hidden);
    for (const Waypoint& waypoint : Waypoints()) {
        SCOPED_TRACE(route::WaypointLabel(waypoint));
        const Resolved first = level.Resolve(waypoint);
        // A waypoint rewritten with what it resolved to resolves as Found; a missing one is left
        // as saved and stays missing.
        const Waypoint now = route::AsItStandsNow(waypoint, first);
        const Resolved again = level.Resolve(now);
        if (first.status == WaypointStatus::Missing) {
            EXPECT_EQ(now, waypoint);  // kept as it was saved
            EXPECT_EQ(again.status, WaypointStatus::Missing);
        } else {
            EXPECT_EQ(again.status, WaypointStatus::Found);
        }
    }
}

TEST_F(RouteResolution, WaypointsNamingWhatNoLevelHoldsAreMissingAndKeepTheirPlace) {
    const route::RouteLevel level(*original->records, original->hidden);
    struct Case {
        const char* label;
        Waypoint waypoint;
        std::string why;
    };
    const auto make = [](route::WaypointKind kind, std::uint32_t room) {
        Waypoint w;
        w.kind = kind;
        w.room = room;
        w.position = {-50000, 77, 123456};
        return w;
    };
    Waypoint farItem = make(route::WaypointKind::Item, 0);
    farItem.item = 0;
    farItem.type = kTypeA;
    // Three squares are 3072 units, so moving the waypoint 3073 units puts item 0 one unit beyond
    // the search radius.
    farItem.position = {kA.x, kA.y, kA.z - 3073};  // one unit past three squares
    Waypoint bigIndex = make(route::WaypointKind::Item, 0);
    bigIndex.item = 4000000000u;
    Waypoint typedBigIndex = bigIndex;
    typedBigIndex.type = 999;
    // The level has only rooms 0 and 1.
    Waypoint staticInNoRoom = make(route::WaypointKind::Static, 9);
    Waypoint staticPastRoom = make(route::WaypointKind::Static, 0);
    staticPastRoom.index = 5;
    Waypoint squareOffGrid = make(route::WaypointKind::Square, 0);
    // Column 6 is one past room 0's columns 0 to 5.
    squareOffGrid.square = {6, 0};
    Waypoint triggerless = make(route::WaypointKind::Trigger, 0);
    // Square (0, 0) of room 0 has floor data index 0, the "no list" word, so it holds no trigger.
    triggerless.square = {0, 0};
    const Case cases[] = {
        {"an item farther than three squares", farItem, "no item of type 10 within 3 squares"},
        {"an item index no level holds", bigIndex, "item 4000000000 is not in the level"},
        {"a typed item index no level holds", typedBigIndex,
         "item 4000000000 is not in the level, and no item of type 999 within 3 squares"},
        {"a static of a room not there", staticInNoRoom, "room 9 is not in the level"},
        {"a static past its room's", staticPastRoom, "static 5 of room 0 is not in the level"},
        {"a square past the grid", squareOffGrid, "square 6, 0 of room 0 is not in the level"},
        {"a trigger's square without one", triggerless, "square 0, 0 of room 0 holds no trigger"},
        {"a point in a room not there", make(route::WaypointKind::Point, 65536), "room 65536 is not in the level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Resolved resolved = level.Resolve(c.waypoint);
        EXPECT_EQ(resolved.status, WaypointStatus::Missing);
        EXPECT_EQ(resolved.position, c.waypoint.position);
        EXPECT_EQ(resolved.room, c.waypoint.room);
        EXPECT_EQ(resolved.why, c.why);
    }
}

TEST(NearestPlaces, FindsTheNearestOfAKeyWithinTheRadiusTiesToTheLowestId) {
    std::vector<route::NearestPlaces::Place> places;
    // Many on one spot, ids given from high to low.
    for (std::uint32_t id = 1000; id > 10; --id) places.push_back({1, {0, 0, 0}, id});
    places.push_back({1, {100, 0, 0}, 3});
    places.push_back({1, {-100, 0, 0}, 5});
    places.push_back({2, {50, 0, 0}, 0});  // another key, nearer
    // The scattered places all have x of at least 500, and ids from 2000, so they cannot win the
    // queries near the origin with radius 100 or less.
    for (int i = 0; i < 500; ++i) places.push_back({1, {i * 37 % 2000 + 500, i * 11 % 300, -i * 53 % 1700}, 2000u + i});
    const route::NearestPlaces nearest(places);
    EXPECT_EQ(nearest.Nearest(1, {0, 0, 0}, 10), 11u);
    EXPECT_EQ(nearest.Nearest(1, {0, 0, 0}, 0), 11u);  // the radius itself counts
    EXPECT_EQ(nearest.Nearest(1, {100, 0, 0}, 10), 3u);
    // From (50, 0, 0), id 3 and the origin places are each 50 away; the lower id, 3, wins over 11.
    EXPECT_EQ(nearest.Nearest(1, {50, 0, 0}, 100), 3u);  // 3 and 11 equally near: the lower id
    // From x = -60, id 5 is 40 away and the origin 60, so 5 wins.
    EXPECT_EQ(nearest.Nearest(1, {-60, 0, 0}, 100), 5u);
    EXPECT_EQ(nearest.Nearest(2, {0, 0, 0}, 50), 0u);
    // The only place with key 2 is 50 away, just beyond a radius of 49.9.
    EXPECT_FALSE(nearest.Nearest(2, {0, 0, 0}, 49.9));
    EXPECT_FALSE(nearest.Nearest(3, {0, 0, 0}, 1e9));
    // Every query of the scattered places agrees with trying them all.
    for (int q = 0; q < 200; ++q) {
        const Position at{q * 97 % 2600, q * 13 % 400 - 50, -(q * 71 % 1900)};
        std::optional<std::uint32_t> best;
        double bestDistance = 0;
        for (const auto& place : places) {
            if (place.key != 1) continue;
            const double dx = place.position.x - at.x, dy = place.position.y - at.y, dz = place.position.z - at.z;
            const double d = dx * dx + dy * dy + dz * dz;
            // Squared distances are compared with the squared radius, avoiding square roots; the
            // radius itself is included.
            if (d > 300.0 * 300.0) continue;
            // On equal distance the lower id is kept, matching the rule checked above.
            if (!best || d < bestDistance || (d == bestDistance && place.id < *best)) {
                best = place.id;
                bestDistance = d;
            }
        }
        EXPECT_EQ(nearest.Nearest(1, at, 300), best) << "query " << q;
    }
}

TEST(RouteLength, LegsAndDistancesFromTheStart) {
    const route::RouteLengths lengths =
        route::MeasureRoute({{0, 0, 0}, {3072, 0, 0}, {3072, -4096, 3072}, {3072, -4096, 3072}});
    // The first leg is 0 for the start. The second is 3072. The third moves by (0, -4096, 3072), a
    // 3-4-5 triangle scaled by 1024, so 5120. The repeated point adds 0. along sums them: 3072 +
    // 5120 = 8192.
    EXPECT_EQ(lengths.legs, (std::vector<double>{0, 3072, 5120, 0}));
    EXPECT_EQ(lengths.along, (std::vector<double>{0, 3072, 8192, 8192}));
    EXPECT_EQ(lengths.total, 8192);
    // 8192 units divided by 1024 a square gives 8.0 squares. 1234567.4 rounds to 1,234,567 units,
    // and divided by 1024 gives 1205.6 squares.
    EXPECT_EQ(route::LengthText(lengths.total), "8,192 units (8.0 squares)");
    EXPECT_EQ(route::LengthText(1234567.4), "1,234,567 units (1205.6 squares)");
    EXPECT_EQ(route::MeasureRoute({}).total, 0);
}

}  // namespace
