/*
 * Reads the large level once, on the first run of either benchmark, and keeps its records, hidden
 * data and the text of a route walked through it. One benchmark times reading that text and
 * resolving each waypoint against the level. The other loads the route into an editor, then times
 * an insert and a move, each followed by remaking the table rows, route lines and length the route
 * tool shows. The route builders exported here load the level afresh on each call.
 */
#include "route_benchmarks.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_route.h"
#include "level/load_level_file.h"
#include "level_view/route_lines.h"
#include "records/level_records.h"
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
        // Any result other than 1 counts as a failed read.
        if (LoadLevelFile(file.path.c_str(), &record) != 1) {
            error = "the large level cannot be read";
            return;
        }
        records = std::make_unique<records::LevelRecords>(record);
        hidden = world::DecodeHiddenData(*records);
        route::Route made;
        made.waypoints = BenchRouteWaypoints(file);
        // Every seventh waypoint, from the first, carries a note, so reading the text also parses
        // notes.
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
        // The text is parsed again each iteration; a parse error skips the benchmark.
        const base::Result<route::Route> read = route::ReadRoute(scene.text);
        if (!read) {
            state.SkipWithError(read.error().c_str());
            return;
        }
        // Building the level view for resolution is part of each iteration's time.
        const route::RouteLevel level(*scene.records, scene.hidden);
        const std::vector<route::Resolved> resolved = route::ResolveRoute(*read, level);
        // Reset each pass, so the counter reports the found waypoints of one resolution.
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
        // A tab-separated row numbered from 1, as the route tool's table has it.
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
    // The editor starts from the read route and its resolutions, made once before timing.
    editor.Reset(*read, route::ResolveRoute(*read, level));
    const route::Waypoint added = read->waypoints[kRouteWaypoints / 3];
    // The added waypoint is a copy of the one a third of the way in, resolved once, so the loop
    // times only editing and remaking.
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

// Real time, as in the other lazy benchmarks; a scene that failed to load skips the benchmark with
// its error.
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

// Loads the level afresh; an unreadable level gives an empty route, and only the walked route
// needs the hidden data decoded.
std::vector<route::Waypoint> RouteOf(const BenchLevelFile& file, bool walked) {
    trLevel record{};
    if (LoadLevelFile(file.path.c_str(), &record) != 1) return {};
    const records::LevelRecords records(record);
    if (!walked) return ScatteredRoute(records, kRouteWaypoints);
    return WalkedRoute(records, world::DecodeHiddenData(records), kRouteWaypoints);
}

}  // namespace

std::vector<route::Waypoint> BenchRouteWaypoints(const BenchLevelFile& file) {
    return RouteOf(file, true);
}

std::vector<route::Waypoint> ScatteredRouteWaypoints(const BenchLevelFile& file) {
    return RouteOf(file, false);
}

void RegisterRouteBenchmarks(const BenchLevelFiles& files) {
    // One lazy scene shared by both benchmarks, so the level is read once.
    auto lazy = std::make_shared<LazyRouteScene>(files.Large());
    Register(bench_names::kRouteLoad, lazy, LoadAndResolve);
    Register(bench_names::kRouteEdit, lazy, Edit);
}
