/*
 * Runs --list route: opens the level, resolves the route's waypoints against it, measures the
 * route through the waypoints' current places, and prints one JSON object per waypoint with its
 * room, position, status, done flag, leg length and distance from the start. It returns
 * kExitCannotOpen when the route cannot be opened or standard output cannot be written.
 */
#include "app/command_line/route_list.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

#include "app/command_line/command_level.h"
#include "app/command_line/command_route.h"
#include "app/command_line/exit_codes.h"
#include "route/route_length.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"

namespace command_line {

namespace {

// Units to one decimal place, and squares to two: what a person reads.
double Rounded(double value, double scale) {
    // For example 123.456 at scale 10 becomes round(1234.56) / 10 = 123.5, and at scale 100 it
    // becomes 123.46.
    return std::round(value * scale) / scale;
}

}  // namespace

int RunRouteList(const std::string& routePath, const std::string& file, std::ostream& err) {
    // The route is resolved while the level is open; only the resolved places are used after the
    // level is released.
    return WithCommandLevel(file, err, [&](CommandLevel& level) {
        const std::optional<CommandRoute> listed = OpenCommandRoute(routePath, level, err);
        if (!listed) return kExitCannotOpen;
        level.reset();
        WarnOfOtherLevel(*listed, err);
        // Lengths are measured over where the waypoints are now, not where they were saved;
        // legs[n] and along[n] belong to waypoint n.
        const route::RouteLengths lengths = route::MeasureRoute(PlacesNow(*listed));
        std::string text = "[";
        for (std::size_t n = 0; n < listed->resolved.size(); ++n) {
            const route::Waypoint& waypoint = listed->route.waypoints[n];
            const route::Resolved& now = listed->resolved[n];
            nlohmann::ordered_json line = {
                {"index", n},
                {"kind", route::KindName(waypoint.kind)},
                {"title", route::WaypointLabel(waypoint)},
                {"room", now.room},
                {"position", nlohmann::ordered_json::array({now.position.x, now.position.y, now.position.z})},
                {"status", route::StatusName(now.status)},
                {"done", waypoint.done},
                {"leg", Rounded(lengths.legs[n], 10)},
                {"along", Rounded(lengths.along[n], 10)},
                {"alongSquares", Rounded(lengths.along[n] / route::kSquareUnits, 100)}};
            text +=
                (n == 0 ? "\n" : ",\n") + line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
        // An empty route prints "[]"; otherwise the array closes on its own line.
        text += listed->resolved.empty() ? "]\n" : "\n]\n";
        std::string error;
        if (!text_output::WriteStandardOutput(text, &error)) {
            text_output::PrintError(err, "cannot write the list to standard output: " + error);
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

}  // namespace command_line
