/*
 * Reads a route file, resolves each of its waypoints against a level that is already open, and
 * records by digest whether the route was made on this level. OpenCommandRoute comes first.
 * PlacesNow and WarnOfOtherLevel only read the CommandRoute it returns.
 */
#include "app/command_line/command_route.h"

#include <ostream>

#include "document/sha256.h"
#include "route/route_file.h"
#include "text_output/program_message.h"
#include "text_output/terminal_text.h"
#include "world/hidden_data_decoder.h"

namespace command_line {

std::optional<CommandRoute> OpenCommandRoute(const std::string& path, const CommandLevel& level, std::ostream& err) {
    base::Result<route::Route> read = route::LoadRouteFile(path);
    if (!read) {
        text_output::PrintError(err, "cannot read the route \"" + path + "\": " + read.error());
        return std::nullopt;
    }
    CommandRoute opened;
    opened.route = std::move(*read);
    // Hidden data decoded from the same records goes into RouteLevel beside them, so resolution
    // can look at both.
    const world::HiddenData hidden = world::DecodeHiddenData(level->Records());
    const route::RouteLevel against(level->Records(), hidden);
    opened.resolved = route::ResolveRoute(opened.route, against);
    const std::optional<document::Sha256Digest> digest = level->Digest();
    // A level without a digest is matched against an empty text.
    opened.match = route::MatchLevel(opened.route, digest ? document::DigestText(*digest) : std::string());
    return opened;
}

std::vector<route::Position> PlacesNow(const CommandRoute& route) {
    std::vector<route::Position> places;
    places.reserve(route.resolved.size());
    // Positions come out in the order of `resolved`, one for each waypoint.
    for (const route::Resolved& resolved : route.resolved) places.push_back(resolved.position);
    return places;
}

void WarnOfOtherLevel(const CommandRoute& route, std::ostream& err) {
    // Only LevelMatch::Other warns; Unknown and any other match print nothing.
    if (route.match != route::LevelMatch::Other) return;
    text_output::PrintWarning(err, "the route was made on another version of the level (" +
                                       text_output::TerminalText(route.route.level->name) +
                                       "): its waypoints are looked for again");
}

}  // namespace command_line
