// tr4scope --route-check ROUTE FILE: the route's waypoints looked for in the
// level FILE (which may be another version of the level the route was made
// on), printed as a JSON array, one waypoint a line: its index, kind,
// status (found, moved or missing), where it was saved and where it is now.
#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct RouteCheckOptions {
    std::string route;
    std::string file;
};

// Exit codes as a check has them: every waypoint is there, one or more is
// missing, or the check could not be made.
inline constexpr int kRouteWhole = 0;
inline constexpr int kRouteMissing = 1;
inline constexpr int kRouteTrouble = 2;  // bad arguments, a level or route that cannot be read, output not written

void DeclareRouteCheckOptions(OptionParser& parser);
base::Result<RouteCheckOptions> CheckRouteCheckOptions(const OptionParser& parser);
int RunRouteCheckCommand(const RouteCheckOptions& options, std::ostream& err);

}  // namespace command_line
