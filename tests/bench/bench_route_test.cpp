#include "bench_route.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "bench_level.h"
#include "level/load_level_bytes.h"
#include "route/route_length.h"
#include "world/hidden_data_decoder.h"

namespace {

constexpr std::size_t kWaypoints = 10000;

double Length(const std::vector<route::Waypoint>& waypoints) {
    std::vector<route::Position> places;
    for (const route::Waypoint& waypoint : waypoints) places.push_back(waypoint.position);
    return route::MeasureRoute(places).total;
}

// The route the routed frame's figure draws is one a user could make on
// the large level: as long as asked, through every room, each room entered
// once and from a room before it through an opening, no two waypoints at
// one place (so no leg walked twice), and far shorter than the scattered
// worst case of as many waypoints.
TEST(BenchRouteTest, WalkedRouteGoesRoomByRoomThroughTheWholeLevel) {
    const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(MakeBenchLevel(LargeLevelShape()));
    trLevel level{};
    ASSERT_TRUE(LoadLevelBytes(bytes, &level));
    const records::LevelRecords records(level);
    const world::HiddenData hidden = world::DecodeHiddenData(records);

    const std::vector<route::Waypoint> walked = WalkedRoute(records, hidden, kWaypoints);
    ASSERT_EQ(walked.size(), kWaypoints);
    std::set<std::array<std::int32_t, 3>> places;
    std::set<route::WaypointKind> kinds;
    std::vector<std::uint32_t> roomsInOrder;
    std::set<std::uint32_t> entered;
    for (const route::Waypoint& waypoint : walked) {
        EXPECT_TRUE(places.insert({waypoint.position.x, waypoint.position.y, waypoint.position.z}).second)
            << "two waypoints at one place";
        kinds.insert(waypoint.kind);
        if (!roomsInOrder.empty() && roomsInOrder.back() == waypoint.room) continue;
        EXPECT_TRUE(entered.insert(waypoint.room).second) << "room " << waypoint.room << " entered again";
        roomsInOrder.push_back(waypoint.room);
    }
    EXPECT_EQ(entered.size(), records.rooms.size()) << "every room";
    EXPECT_EQ(kinds, (std::set<route::WaypointKind>{route::WaypointKind::Item, route::WaypointKind::Static,
                                                    route::WaypointKind::Square}));
    for (std::size_t n = 1; n < roomsInOrder.size(); ++n) {
        bool reached = false;
        for (std::size_t before = 0; before < n && !reached; ++before)
            for (const records::RoomPortal portal : records.rooms[roomsInOrder[before]].portals)
                reached = reached || portal.room == roomsInOrder[n];
        EXPECT_TRUE(reached) << "room " << roomsInOrder[n] << " entered through no opening of a room before it";
    }

    const std::vector<route::Waypoint> scattered = ScatteredRoute(records, kWaypoints);
    ASSERT_EQ(scattered.size(), kWaypoints);
    EXPECT_LT(Length(walked) * 10, Length(scattered));
}

}  // namespace
