/*
 * Puts the input through the route reader and, when it is a route, checks that the text written
 * from it reads back as an equal route. Its waypoints are then resolved against one level built
 * from the hidden level's description. A missing waypoint must keep its saved position, and the
 * lengths measured along the resolved positions must be finite. The level is read on the first
 * call to Level and kept for the rest of the process.
 */
#include "route_path.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "checking_device.h"
#include "hidden_level.h"
#include "level/load_level_bytes.h"
#include "level_writer.h"
#include "records/level_records.h"
#include "route/route_file.h"
#include "route/route_length.h"
#include "route/route_resolution.h"
#include "world/hidden_data_decoder.h"

namespace load_path {
namespace {

// The level routes are resolved against, read once: items, squares with
// every kind of floor data (triggers among them), three rooms.
struct ResolvingLevel {
    trLevel record{};
    std::unique_ptr<records::LevelRecords> records;
    world::HiddenData hidden;
    std::unique_ptr<route::RouteLevel> level;

    // Each member is built from the ones before it: records from record, hidden from records,
    // level from both, so this order must hold.
    ResolvingLevel() {
        const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(hidden_level::Description());
        if (!LoadLevelBytes(bytes, &record)) checking_d3d::Fault("the level routes resolve against does not read");
        records = std::make_unique<records::LevelRecords>(record);
        hidden = world::DecodeHiddenData(*records);
        level = std::make_unique<route::RouteLevel>(*records, hidden);
    }
};

const route::RouteLevel& Level() {
    // A function-local static, built on the first call and shared by every later input.
    static const ResolvingLevel resolving;
    return *resolving.level;
}

}  // namespace

std::optional<std::size_t> RunRoutePath(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const base::Result<route::Route> read = route::ReadRoute(text);
    if (!read) return std::nullopt;
    // What is written is read back as the same route.
    const base::Result<route::Route> again = route::ReadRoute(route::RouteText(*read));
    if (!again) checking_d3d::Fault(("a route written does not read back: " + again.error()).c_str());
    if (!(*again == *read)) checking_d3d::Fault("a route written reads back otherwise");

    const std::vector<route::Resolved> resolved = route::ResolveRoute(*read, Level());
    std::vector<route::Position> places;
    places.reserve(resolved.size());
    for (std::size_t n = 0; n < resolved.size(); ++n) {
        // A missing waypoint keeps the place it was saved with.
        if (resolved[n].status == route::WaypointStatus::Missing &&
            !(resolved[n].position == read->waypoints[n].position))
            checking_d3d::Fault("a missing waypoint lost its place", n);
        places.push_back(resolved[n].position);
    }
    const route::RouteLengths lengths = route::MeasureRoute(places);
    if (!std::isfinite(lengths.total)) checking_d3d::Fault("a route's length is not finite");
    return read->waypoints.size();
}

}  // namespace load_path
