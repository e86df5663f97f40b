/*
 * Builds the two benchmark routes from a level's records. RoomsInWalkOrder gives a breadth-first
 * room order and OpenSquares gives each room's standable squares in a back-and-forth order.
 * WalkedRoute joins these with each room's items and static meshes, keeping a waypoint only while
 * fewer than `most` are kept and its position is new. ScatteredRoute ignores how rooms connect and
 * cycles item, static mesh and room point by counter alone.
 */
#include "bench_route.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "route/level_waypoints.h"

namespace {

// The rooms in the order a walk through their openings reaches them,
// breadth first from the first room; rooms no opening leads to start
// walks of their own, in their order.
std::vector<std::uint32_t> RoomsInWalkOrder(const records::LevelRecords& records) {
    const std::size_t rooms = records.rooms.size();
    std::vector<bool> reached(rooms, false);
    std::vector<std::uint32_t> order;
    order.reserve(rooms);
    for (std::uint32_t start = 0; start < rooms; ++start) {
        if (reached[start]) continue;
        reached[start] = true;
        order.push_back(start);
        // The order vector is also the queue: rooms pushed inside this loop raise order.size(), so
        // the walk goes on until every room reachable from `start` is listed. An index is used
        // because push_back may reallocate.
        for (std::size_t next = order.size() - 1; next < order.size(); ++next) {
            for (const records::RoomPortal portal : records.rooms[order[next]].portals) {
                // Portals naming a room past the room list, or one already reached, are skipped,
                // so each room enters the order exactly once.
                if (portal.room >= rooms || reached[portal.room]) continue;
                reached[portal.room] = true;
                order.push_back(portal.room);
            }
        }
    }
    return order;
}

using SquarePlace = std::pair<std::uint32_t, std::uint32_t>;  // x, z

// The squares of a room one can stand on, row after row, each row walked
// the other way from the last.
std::vector<SquarePlace> OpenSquares(const world::RoomSquares& squares) {
    std::vector<SquarePlace> open;
    for (std::uint32_t x = 0; x < squares.xCount; ++x) {
        for (std::uint32_t step = 0; step < squares.zCount; ++step) {
            // Even columns run z upward, odd ones downward: with zCount 3, x 0 gives z 0, 1, 2 and
            // x 1 gives z 2, 1, 0.
            const std::uint32_t z = x % 2 == 0 ? step : squares.zCount - 1 - step;
            // Squares are stored column by column (x * zCount + z); an index past a short square
            // list is skipped rather than read.
            const std::size_t at = std::size_t{x} * squares.zCount + z;
            if (at < squares.squares.size() && !squares.squares[at].IsWall()) open.emplace_back(x, z);
        }
    }
    return open;
}

}  // namespace

std::vector<route::Waypoint> WalkedRoute(const records::LevelRecords& records, const world::HiddenData& hidden,
                                         std::size_t most) {
    const std::vector<std::uint32_t> rooms = RoomsInWalkOrder(records);
    std::vector<std::vector<std::uint32_t>> itemsOfRoom(records.rooms.size());
    std::size_t placements = 0, open = 0;
    // Only the first ItemsNamed items are placed; items with a negative room or a room past the
    // list count for nothing.
    for (std::uint32_t item = 0; item < route::ItemsNamed(records); ++item) {
        const std::int16_t room = records.items[item].room;
        if (room < 0 || static_cast<std::size_t>(room) >= itemsOfRoom.size()) continue;
        itemsOfRoom[static_cast<std::size_t>(room)].push_back(item);
        ++placements;
    }
    std::vector<std::vector<SquarePlace>> squaresOfRoom(records.rooms.size());
    for (const std::uint32_t room : rooms) {
        // Every room is in the walk order once, so this sums every room's static meshes; rooms
        // past the hidden data get no squares.
        placements += records.rooms[room].statics.size();
        if (room < hidden.rooms.size()) squaresOfRoom[room] = OpenSquares(hidden.rooms[room]);
        open += squaresOfRoom[room].size();
    }
    // Square n of the level's `open` is taken when it starts a new share
    // of `wanted`: the squares taken spread evenly over the whole walk.
    const std::size_t wanted = most > placements ? std::min(most - placements, open) : 0;

    std::vector<route::Waypoint> waypoints;
    waypoints.reserve(most);
    std::set<std::array<std::int32_t, 3>> places;
    // Empty results and waypoints at a position already kept are dropped, so the route can end
    // with fewer than `most` even though `placements` counted them.
    const auto add = [&](const std::optional<route::Waypoint>& made) {
        if (!made || waypoints.size() >= most) return;
        if (places.insert({made->position.x, made->position.y, made->position.z}).second) waypoints.push_back(*made);
    };
    std::size_t square = 0;
    for (const std::uint32_t room : rooms) {
        for (const std::uint32_t item : itemsOfRoom[room]) add(route::ItemWaypoint(records, item));
        for (std::uint32_t index = 0; index < records.rooms[room].statics.size(); ++index)
            add(route::StaticWaypoint(records, room, index));
        for (const SquarePlace& place : squaresOfRoom[room]) {
            // With open 10 and wanted 3, the quotient steps at squares 3, 6 and 9, so those three
            // are taken; wanted equal to open takes every square, wanted 0 none.
            const bool taken = (square + 1) * wanted / open != square * wanted / open;
            ++square;
            if (taken) add(route::SquareWaypoint(records, hidden, room, place.first, place.second));
        }
    }
    return waypoints;
}

std::vector<route::Waypoint> ScatteredRoute(const records::LevelRecords& records, std::size_t most) {
    std::vector<route::Waypoint> waypoints;
    waypoints.reserve(most);
    const std::size_t items = records.items.size(), rooms = records.rooms.size();
    // Each pass adds one waypoint, so the route has exactly `most` unless the level has no rooms,
    // which gives an empty route.
    for (std::size_t n = 0; waypoints.size() < most && rooms > 0; ++n) {
        std::optional<route::Waypoint> made;
        const auto room = static_cast<std::uint32_t>(n % rooms);
        switch (n % 3) {
            case 0:
                if (items > 0) made = route::ItemWaypoint(records, static_cast<std::uint32_t>(n % items));
                break;
            case 1:
                // The static index advances by one each full pass over the rooms and wraps after
                // five.
                made = route::StaticWaypoint(records, room, static_cast<std::uint32_t>(n / rooms % 5));
                break;
            default: {
                const records::RoomRecords& stored = records.rooms[room];
                made =
                    route::PointWaypoint(records, room, {stored.originX + 1536, stored.yBottom, stored.originZ + 1536});
                break;
            }
        }
        // Fallback when a maker gives nothing, so the counter still yields a waypoint; unlike
        // WalkedRoute, repeated positions are kept.
        if (!made) made = route::PointWaypoint(records, room, {0, 0, 0});
        waypoints.push_back(*made);
    }
    return waypoints;
}
