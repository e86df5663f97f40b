/*
 * Runs --route-check: opens the level, resolves the route's waypoints against it, and prints each
 * waypoint's kind, status and saved and current positions as a JSON array, one object per line.
 * The exit code tells whether every waypoint was found (kRouteWhole), one or more is missing
 * (kRouteMissing), or the check could not be completed (kRouteTrouble).
 */
#include "app/command_line/route_check_command.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "app/command_line/command_route.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"

namespace command_line {

namespace {

// A position becomes a three-element JSON array in x, y, z order.
nlohmann::ordered_json Place(const route::Position& p) {
    return nlohmann::ordered_json::array({p.x, p.y, p.z});
}

}  // namespace

void DeclareRouteCheckOptions(OptionParser& parser) {
    parser.CommandTakingValue("ROUTE",
                              "look for the route's waypoints in the level FILE and print what became of each as "
                              "JSON; exit 1 when one is missing");
}

base::Result<RouteCheckOptions> CheckRouteCheckOptions(const OptionParser& parser) {
    const base::Result<std::string> level = parser.Level();
    if (!level) return base::Result<RouteCheckOptions>::Failure(level.error());
    // The route path is the value given with --route-check, and the level is the FILE name.
    return RouteCheckOptions{parser.Text("--route-check"), *level};
}

int RunRouteCheckCommand(const RouteCheckOptions& options, std::ostream& err) {
    // Set only when the lambda reaches its end, so any other code that WithCommandLevel returns is
    // mapped to kRouteTrouble rather than read as a missing waypoint.
    bool checkedAll = false;
    const int code = WithCommandLevel(options.file, err, [&](CommandLevel& level) {
        const std::optional<CommandRoute> checked = OpenCommandRoute(options.route, level, err);
        if (!checked) return kRouteTrouble;
        // The level is not used after the route is resolved against it, so it is released before
        // the output is built.
        level.reset();
        WarnOfOtherLevel(*checked, err);
        std::string text = "[";
        bool missing = false;
        // Waypoints and their results are matched by index; the loop runs over the resolved list.
        for (std::size_t n = 0; n < checked->resolved.size(); ++n) {
            const route::Waypoint& waypoint = checked->route.waypoints[n];
            const route::Resolved& resolved = checked->resolved[n];
            nlohmann::ordered_json line = {{"index", n},
                                           {"kind", route::KindName(waypoint.kind)},
                                           {"status", route::StatusName(resolved.status)},
                                           {"saved", Place(waypoint.position)},
                                           {"now", Place(resolved.position)}};
            // Title and reason are left out of the line when empty, so the keys are not always
            // present.
            if (!waypoint.title.empty()) line["title"] = waypoint.title;
            if (!resolved.why.empty()) line["why"] = resolved.why;
            // dump(-1) keeps each object on one line, and invalid UTF-8 in titles or reasons is
            // replaced instead of throwing; lines join as "[\n" then ",\n" between them.
            text +=
                (n == 0 ? "\n" : ",\n") + line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            missing = missing || resolved.status == route::WaypointStatus::Missing;
        }
        // An empty route prints "[]" with no inner newline.
        text += checked->resolved.empty() ? "]\n" : "\n]\n";
        std::string error;
        if (!text_output::WriteStandardOutput(text, &error)) {
            text_output::PrintError(err, "cannot write to standard output: " + error);
            return kRouteTrouble;
        }
        checkedAll = true;
        return missing ? kRouteMissing : kRouteWhole;
    });
    // A level that cannot be opened, or memory that runs out, is trouble,
    // not a missing waypoint.
    return checkedAll ? code : kRouteTrouble;
}

}  // namespace command_line
