#include "route_benchmarks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "level/load_level_file.h"
#include "level_view/route_lines.h"
#include "records/level_records.h"
#include "route/level_waypoints.h"
#include "route/route_editor.h"
#include "route/route_file.h"
#include "route/route_length.h"
#include "route/route_resolution.h"
#include "world/hidden_data_decoder.h"

namespace {

// The large level read once, its records and hidden data as the level view
// holds them.
struct RouteScene {
    trLevel record{};
    std::unique_ptr<records::LevelRecords> records;
    world::HiddenData hidden;
    std::string text;  // the route's file
    std::string error;

    explicit RouteScene(const BenchLevelFile& file) {
        if (LoadLevelFile(file.path.c_str(), &record) != 1) {
            error = "the large level cannot be read";
            return;
        }
        records = std::make_unique<records::LevelRecords>(record);
        hidden = world::DecodeHiddenData(*records);
        route::Route made;
        made.waypoints = BenchRouteWaypoints(file);
        for (std::size_t n = 0; n < made.waypoints.size(); n += 7) made.waypoints[n].note = "a note on the way";
        text = route::RouteText(made);
    }
};

class LazyRouteScene {
public:
    explicit LazyRouteScene(const BenchLevelFile& file) : file_(file) {}
    RouteScene& Get() {
        if (!scene_) scene_ = std::make_unique<RouteScene>(file_);
        return *scene_;
    }

private:
    const BenchLevelFile& file_;
    std::unique_ptr<RouteScene> scene_;
};

void LoadAndResolve(benchmark::State& state, RouteScene& scene) {
    std::size_t found = 0;
    for (auto _ : state) {
        const base::Result<route::Route> read = route::ReadRoute(scene.text);
        if (!read) {
            state.SkipWithError(read.error().c_str());
            return;
        }
        const route::RouteLevel level(*scene.records, scene.hidden);
        const std::vector<route::Resolved> resolved = route::ResolveRoute(*read, level);
        found = 0;
        for (const route::Resolved& r : resolved) found += r.status == route::WaypointStatus::Found ? 1 : 0;
    }
    state.counters["found"] = static_cast<double>(found);
}

// What the route tool makes again after an edit, but for the widget.
std::size_t Remake(const route::RouteEditor& editor) {
    const route::Route& route = editor.Current();
    const std::vector<route::Resolved>& resolved = editor.Resolutions();
    std::size_t bytes = 0;
    std::vector<level_view::RouteStop> stops;
    std::vector<route::Position> places;
    stops.reserve(route.waypoints.size());
    places.reserve(route.waypoints.size());
    for (std::size_t n = 0; n < route.waypoints.size(); ++n) {
        const route::Waypoint& waypoint = route.waypoints[n];
        const std::string row = std::to_string(n + 1) + "\t" + route::KindName(waypoint.kind) + "\t" +
                                route::WaypointLabel(waypoint) + "\t" + std::to_string(resolved[n].room) + "\t" +
                                (waypoint.done ? "done" : "") + "\t" + route::StatusName(resolved[n].status);
        bytes += row.size();
        stops.push_back({resolved[n].position, waypoint.done, waypoint.colour});
        places.push_back(resolved[n].position);
    }
    for (const level_view::OutlineGroup& group : level_view::RouteLines(stops, 0)) bytes += group.lines.size();
    bytes += static_cast<std::size_t>(route::MeasureRoute(places).total > 0);
    return bytes;
}

void Edit(benchmark::State& state, RouteScene& scene) {
    const base::Result<route::Route> read = route::ReadRoute(scene.text);
    if (!read) {
        state.SkipWithError(read.error().c_str());
        return;
    }
    if (read->waypoints.size() < kRouteWaypoints) {
        state.SkipWithError("the route holds fewer waypoints than the edit needs");
        return;
    }
    const route::RouteLevel level(*scene.records, scene.hidden);
    route::RouteEditor editor;
    editor.Reset(*read, route::ResolveRoute(*read, level));
    const route::Waypoint added = read->waypoints[kRouteWaypoints / 3];
    const route::Resolved resolved = level.Resolve(added);
    std::size_t made = 0;
    for (auto _ : state) {
        // A waypoint added mid-route, then dragged to the top.
        editor.Insert(kRouteWaypoints / 2, added, resolved);
        made += Remake(editor);
        editor.Move(kRouteWaypoints / 2, 0);
        made += Remake(editor);
    }
    benchmark::DoNotOptimize(made);
}

void Register(const char* name, std::shared_ptr<LazyRouteScene> lazy, void (*run)(benchmark::State&, RouteScene&)) {
    benchmark::RegisterBenchmark(name,
                                 [lazy, run](benchmark::State& state) {
                                     RouteScene& scene = lazy->Get();
                                     if (!scene.error.empty()) {
                                         state.SkipWithError(scene.error.c_str());
                                         return;
                                     }
                                     run(state, scene);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace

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
        for (std::size_t next = order.size() - 1; next < order.size(); ++next) {
            for (const records::RoomPortal portal : records.rooms[order[next]].portals) {
                if (portal.room >= rooms || reached[portal.room]) continue;
                reached[portal.room] = true;
                order.push_back(portal.room);
            }
        }
    }
    return order;
}

// The squares of a room one can stand on, row after row, each row walked
// the other way from the last.
std::vector<std::pair<std::uint32_t, std::uint32_t>> OpenSquares(const world::RoomSquares& squares) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> open;
    for (std::uint32_t x = 0; x < squares.xCount; ++x) {
        for (std::uint32_t step = 0; step < squares.zCount; ++step) {
            const std::uint32_t z = x % 2 == 0 ? step : squares.zCount - 1 - step;
            const std::size_t at = std::size_t{x} * squares.zCount + z;
            if (at < squares.squares.size() && !squares.squares[at].IsWall()) open.emplace_back(x, z);
        }
    }
    return open;
}

}  // namespace

std::vector<route::Waypoint> BenchRouteWaypoints(const BenchLevelFile& file) {
    trLevel record{};
    if (LoadLevelFile(file.path.c_str(), &record) != 1) return {};
    const records::LevelRecords records(record);
    const world::HiddenData hidden = world::DecodeHiddenData(records);
    const std::vector<std::uint32_t> rooms = RoomsInWalkOrder(records);

    std::vector<std::vector<std::uint32_t>> itemsOfRoom(records.rooms.size());
    std::size_t placements = 0, open = 0;
    for (std::uint32_t item = 0; item < route::ItemsNamed(records); ++item) {
        const std::int16_t room = records.items[item].room;
        if (room < 0 || static_cast<std::size_t>(room) >= itemsOfRoom.size()) continue;
        itemsOfRoom[static_cast<std::size_t>(room)].push_back(item);
        ++placements;
    }
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> squaresOfRoom(records.rooms.size());
    for (const std::uint32_t room : rooms) {
        placements += records.rooms[room].statics.size();
        if (room < hidden.rooms.size()) squaresOfRoom[room] = OpenSquares(hidden.rooms[room]);
        open += squaresOfRoom[room].size();
    }
    // Every stride-th square of each room, so that the squares the route
    // takes are spread over the whole level, not the first rooms alone.
    const std::size_t squaresWanted = kRouteWaypoints > placements ? kRouteWaypoints - placements : 0;
    const std::size_t stride = squaresWanted > 0 ? std::max<std::size_t>(1, open / squaresWanted) : open + 1;

    std::vector<route::Waypoint> waypoints;
    waypoints.reserve(kRouteWaypoints);
    // No two waypoints stand at the same place, so no leg is walked twice.
    std::set<std::array<std::int32_t, 3>> places;
    const auto add = [&](const std::optional<route::Waypoint>& made) {
        if (!made || waypoints.size() >= kRouteWaypoints) return;
        if (places.insert({made->position.x, made->position.y, made->position.z}).second) waypoints.push_back(*made);
    };
    for (const std::uint32_t room : rooms) {
        for (const std::uint32_t item : itemsOfRoom[room]) add(route::ItemWaypoint(records, item));
        for (std::uint32_t index = 0; index < records.rooms[room].statics.size(); ++index)
            add(route::StaticWaypoint(records, room, index));
        const auto& squares = squaresOfRoom[room];
        for (std::size_t n = 0; n < squares.size(); n += stride)
            add(route::SquareWaypoint(records, hidden, room, squares[n].first, squares[n].second));
    }
    return waypoints;
}

std::vector<route::Waypoint> ScatteredRouteWaypoints(const BenchLevelFile& file) {
    trLevel record{};
    if (LoadLevelFile(file.path.c_str(), &record) != 1) return {};
    const records::LevelRecords records(record);
    std::vector<route::Waypoint> waypoints;
    waypoints.reserve(kRouteWaypoints);
    const std::size_t items = records.items.size(), rooms = records.rooms.size();
    for (std::size_t n = 0; waypoints.size() < kRouteWaypoints && rooms > 0; ++n) {
        std::optional<route::Waypoint> made;
        const auto room = static_cast<std::uint32_t>(n % rooms);
        switch (n % 3) {
            case 0:
                if (items > 0) made = route::ItemWaypoint(records, static_cast<std::uint32_t>(n % items));
                break;
            case 1:
                made = route::StaticWaypoint(records, room, static_cast<std::uint32_t>(n / rooms % 5));
                break;
            default: {
                const records::RoomRecords& stored = records.rooms[room];
                made =
                    route::PointWaypoint(records, room, {stored.originX + 1536, stored.yBottom, stored.originZ + 1536});
                break;
            }
        }
        if (!made) made = route::PointWaypoint(records, room, {0, 0, 0});
        waypoints.push_back(*made);
    }
    return waypoints;
}

void RegisterRouteBenchmarks(const BenchLevelFiles& files) {
    auto lazy = std::make_shared<LazyRouteScene>(files.Large());
    Register(bench_names::kRouteLoad, lazy, LoadAndResolve);
    Register(bench_names::kRouteEdit, lazy, Edit);
}
