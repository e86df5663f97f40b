// A route drawn over the picture: a line through its waypoints in order,
// raised a little above where each stands so that it shows over the floor,
// each waypoint a small diamond with its number written flat beside it
// (north up, as the room map shows rooms). The current waypoint is
// highlighted; done ones, and the legs between them, are dimmed; one that
// is missing from the level (a route of another version of it) is drawn
// crossed out, where it was saved, in a colour of its own. Plain
// lines in file coordinates: the level view's overlay and --view's
// picture draw the same ones.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "level_view/highlight_overlay.h"
#include "route/route.h"
#include "world/world.h"

namespace level_view {

// How far above where it stands a waypoint is drawn (y is down).
inline constexpr float kRouteRaise = 128.0f;
// Waypoints past this many are drawn without their numbers.
inline constexpr std::size_t kMostNumberedWaypoints = 2000;

inline constexpr OutlineStyle kRouteStyle{1.0f, 0.55f, 0.1f, 2.0f};
inline constexpr OutlineStyle kRouteDoneStyle{0.45f, 0.4f, 0.35f, 1.0f};
inline constexpr OutlineStyle kRouteCurrentStyle{1.0f, 1.0f, 0.35f, 3.0f};
inline constexpr OutlineStyle kRouteMissingStyle{1.0f, 0.2f, 0.6f, 2.0f};

struct RouteStop {
    route::Position position;  // where it stands
    bool done = false;
    std::optional<route::Colour> colour;  // its diamond's, when it has one
    bool missing = false;                 // not found in the level shown
};

// Where a waypoint is drawn: its position raised by kRouteRaise.
world::Vec3 RaisedPlace(const route::Position& position);

// The lines, a group per style (at most kMostOverlayLines in all).
std::vector<OutlineGroup> RouteLines(const std::vector<RouteStop>& stops, std::optional<std::size_t> current);

// The box that holds every waypoint drawn, with room around it.
world::Bounds RouteBounds(const std::vector<RouteStop>& stops);

}  // namespace level_view
