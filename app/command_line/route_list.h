// tr4scope --list route ROUTE FILE: the route's waypoints as they stand in
// the level FILE, as a JSON array, one waypoint a line, each with its
// length along the route: the leg from the waypoint before, and the
// distance from the start, in file units and squares.
#pragma once

#include <iosfwd>
#include <string>

namespace command_line {

// 0 when the list was written; 1 when the level or the route cannot be
// read, or standard output cannot be written (said on `err`).
int RunRouteList(const std::string& routePath, const std::string& file, std::ostream& err);

}  // namespace command_line
