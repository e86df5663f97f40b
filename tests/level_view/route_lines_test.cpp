// The route's lines over the picture: each waypoint's diamond and number
// in the colour its state gives (current, missing, done, its own, or the
// route's), and a waypoint missing from the level crossed out in the
// missing colour whatever else it is.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "level_view/route_lines.h"
#include "world/affine.h"

namespace {

using level_view::OutlineStyle;

std::string Name(const OutlineStyle& style) {
    const auto same = [&](const OutlineStyle& other) {
        return style.r == other.r && style.g == other.g && style.b == other.b;
    };
    if (same(level_view::kRouteStyle)) return "route";
    if (same(level_view::kRouteDoneStyle)) return "done";
    if (same(level_view::kRouteCurrentStyle)) return "current";
    if (same(level_view::kRouteMissingStyle)) return "missing";
    return "own";
}

TEST(RouteLines, EachWaypointIsDrawnInTheColourOfItsStateAndAMissingOneCrossedOut) {
    struct Case {
        const char* what;
        bool done, missing, current, coloured;
        std::vector<std::string> styles;  // the styles that hold lines
    };
    const Case cases[] = {
        {"plain", false, false, false, false, {"route"}},
        {"own colour", false, false, false, true, {"own"}},
        {"done", true, false, false, true, {"done"}},
        {"current", true, false, true, true, {"current"}},
        {"missing", false, true, false, true, {"missing"}},
        {"missing and done", true, true, false, false, {"missing"}},
        {"missing and current", false, true, true, false, {"missing", "current"}},
    };
    const route::Position at{2048, -512, 1024};
    const world::Vec3 place = level_view::RaisedPlace(at);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level_view::RouteStop stop{at, c.done, std::nullopt, c.missing};
        if (c.coloured) stop.colour = route::Colour{10, 200, 30};
        const std::vector<level_view::OutlineGroup> groups =
            level_view::RouteLines({stop}, c.current ? std::optional<std::size_t>(0) : std::nullopt);
        std::vector<std::string> styles;
        int crossing = 0;  // lines through the waypoint's place: its cross
        for (const level_view::OutlineGroup& group : groups) {
            if (group.lines.empty()) continue;
            styles.push_back(Name(group.style));
            for (const level_view::LineSegment& line : group.lines) {
                const world::Vec3 middle = (line.from + line.to) * 0.5f;
                const bool throughPlace = std::abs(middle.x - place.x) < 1 && std::abs(middle.y - place.y) < 1 &&
                                          std::abs(middle.z - place.z) < 1;
                if (throughPlace && line.from.x != line.to.x) {
                    EXPECT_EQ(styles.back(), "missing") << "the cross is in the missing colour";
                    ++crossing;
                }
            }
        }
        EXPECT_EQ(styles, c.styles);
        EXPECT_EQ(crossing, c.missing ? 2 : 0);
    }
}

}  // namespace
