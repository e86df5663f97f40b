// The route file (*.tr4route): JSON of our own design, its keys described
// in the README.
//
//   {"format": "tr4scope-route", "version": 1,
//    "level": {"name": "city.tr4", "sha256": "..."},
//    "waypoints": [{"kind": "item", "room": 2, "position": [1536, -256, 2560],
//                   "item": 12, "type": 7, "title": "...", "note": "...",
//                   "colour": "#ffcc00", "done": false}, ...]}
//
// A waypoint needs only "kind", "room", "position" and its kind's own key
// ("item" for an item, "index" for a static mesh, "square" for a square or
// a trigger); the rest may be left out. The file is untrusted: its size,
// its nesting, the number of waypoints and every number's range are
// checked, and whatever is wrong is said in one message naming where.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"
#include "route/route.h"

namespace route {

// A route of 10,000 waypoints with notes takes a few MB; what passes these
// is no route a person made.
inline constexpr std::size_t kMostRouteBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMostWaypoints = 100000;
inline constexpr int kMostNesting = 64;
// Values of any kind (a waypoint holds about a dozen).
inline constexpr std::size_t kMostValues = 40 * kMostWaypoints;

// The route the text holds, or why it holds none.
base::Result<Route> ReadRoute(std::string_view text);
// The file's text: the route's keys first, each waypoint on a line of its
// own, the keys this program does not know after its own. Text that is not
// UTF-8 is written with U+FFFD in place of the bytes that are not.
std::string RouteText(const Route& route);

// The route in the file at `path` (kMostRouteBytes at most), or why not.
base::Result<Route> LoadRouteFile(const std::string& path);
// Writes the route to `path` whole or not at all (the replacing writer);
// false with the reason in `error`.
bool SaveRouteFile(const std::string& path, const Route& route, std::string* error);

}  // namespace route
