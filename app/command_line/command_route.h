// A route file read for a command and resolved against the command's level:
// each waypoint found, moved or missing, and where each stands now.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line/command_level.h"
#include "route/route.h"
#include "route/route_resolution.h"

namespace command_line {

struct CommandRoute {
    route::Route route;
    std::vector<route::Resolved> resolved;  // one a waypoint
    route::LevelMatch match = route::LevelMatch::Unknown;
};

// Reads the route at `path` and resolves it against `level`; nothing when
// the file cannot be read or holds no route (said on `err`).
std::optional<CommandRoute> OpenCommandRoute(const std::string& path, const CommandLevel& level, std::ostream& err);

// Where each waypoint stands now, in order.
std::vector<route::Position> PlacesNow(const CommandRoute& route);

// The route's words on the level it was made on, for standard error: a
// warning when it was made on another version of the level.
void WarnOfOtherLevel(const CommandRoute& route, std::ostream& err);

}  // namespace command_line
