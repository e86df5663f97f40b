#include "route_lines.h"

#include <string>

namespace level_view {

namespace {

constexpr float kDiamond = 128.0f;  // half the diamond's width
constexpr float kDigitHeight = 320.0f;
constexpr float kDigitWidth = 176.0f;
constexpr float kDigitGap = 72.0f;

// Segments of a seven-segment digit, as bits: a top, b top right,
// c bottom right, d bottom, e bottom left, f top left, g middle.
constexpr unsigned char kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The ends of each segment on a digit of width 1 and height 2, y up.
constexpr float kSegmentEnds[7][4] = {
    {0, 2, 1, 2}, {1, 2, 1, 1}, {1, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 1, 0, 2}, {0, 1, 1, 1},
};

// The number written flat (in x and z, north up) from `corner`, its lower
// left.
void AddNumber(std::size_t number, const world::Vec3& corner, std::vector<LineSegment>& lines) {
    const std::string digits = std::to_string(number);
    for (std::size_t d = 0; d < digits.size(); ++d) {
        const unsigned char segments = kDigitSegments[digits[d] - '0'];
        const float left = corner.x + static_cast<float>(d) * (kDigitWidth + kDigitGap);
        for (int s = 0; s < 7; ++s) {
            if ((segments & (1u << s)) == 0) continue;
            const float* e = kSegmentEnds[s];
            const auto at = [&](float u, float v) {
                return world::Vec3{left + u * kDigitWidth, corner.y, corner.z + v * kDigitHeight / 2};
            };
            lines.push_back({at(e[0], e[1]), at(e[2], e[3])});
        }
    }
}

void AddDiamond(const world::Vec3& place, const route::Position& floor, std::vector<LineSegment>& lines) {
    const world::Vec3 n{place.x, place.y, place.z + kDiamond}, e{place.x + kDiamond, place.y, place.z},
        s{place.x, place.y, place.z - kDiamond}, w{place.x - kDiamond, place.y, place.z};
    lines.push_back({n, e});
    lines.push_back({e, s});
    lines.push_back({s, w});
    lines.push_back({w, n});
    // Down to where it stands.
    lines.push_back({place, world::Vec3{place.x, static_cast<float>(floor.y), place.z}});
}

// A cross over the diamond: the waypoint is not in the level.
void AddCross(const world::Vec3& place, std::vector<LineSegment>& lines) {
    const float r = kDiamond * 0.7f;
    lines.push_back({world::Vec3{place.x - r, place.y, place.z - r}, world::Vec3{place.x + r, place.y, place.z + r}});
    lines.push_back({world::Vec3{place.x - r, place.y, place.z + r}, world::Vec3{place.x + r, place.y, place.z - r}});
}

}  // namespace

world::Vec3 RaisedPlace(const route::Position& position) {
    return world::Vec3{static_cast<float>(position.x), static_cast<float>(position.y) - kRouteRaise,
                       static_cast<float>(position.z)};
}

std::vector<OutlineGroup> RouteLines(const std::vector<RouteStop>& stops, std::optional<std::size_t> current) {
    OutlineGroup legs{kRouteStyle, {}}, doneLegs{kRouteDoneStyle, {}}, marks{kRouteStyle, {}},
        doneMarks{kRouteDoneStyle, {}}, missing{kRouteMissingStyle, {}}, highlighted{kRouteCurrentStyle, {}};
    std::vector<OutlineGroup> coloured;
    std::size_t count = 0;
    for (std::size_t i = 0; i < stops.size() && count < kMostOverlayLines; ++i) {
        const RouteStop& stop = stops[i];
        const world::Vec3 place = RaisedPlace(stop.position);
        if (i > 0) {
            const bool dim = stop.done && stops[i - 1].done;
            (dim ? doneLegs : legs).lines.push_back({RaisedPlace(stops[i - 1].position), place});
            ++count;
        }
        OutlineGroup* group = &marks;
        if (current == i) {
            group = &highlighted;
        } else if (stop.missing) {
            group = &missing;
        } else if (stop.done) {
            group = &doneMarks;
        } else if (stop.colour) {
            const route::Colour& c = *stop.colour;
            coloured.push_back({OutlineStyle{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, kRouteStyle.width}, {}});
            group = &coloured.back();
        }
        const std::size_t before = group->lines.size();
        AddDiamond(place, stop.position, group->lines);
        if (i < kMostNumberedWaypoints)
            AddNumber(i + 1, world::Vec3{place.x + kDiamond * 1.5f, place.y, place.z - kDigitHeight / 2}, group->lines);
        count += group->lines.size() - before;
        // Crossed out in its own colour even when it is the current one.
        if (stop.missing) {
            AddCross(place, missing.lines);
            count += 2;
        }
    }
    std::vector<OutlineGroup> groups{std::move(doneLegs), std::move(legs), std::move(doneMarks), std::move(marks)};
    for (OutlineGroup& group : coloured) groups.push_back(std::move(group));
    groups.push_back(std::move(missing));
    groups.push_back(std::move(highlighted));
    return groups;
}

world::Bounds RouteBounds(const std::vector<RouteStop>& stops) {
    world::Bounds box;
    for (const RouteStop& stop : stops) {
        const world::Vec3 place = RaisedPlace(stop.position);
        box.Add(place - world::Vec3{512, 512, 512});
        box.Add(place + world::Vec3{512, 512, 512});
    }
    return box;
}

}  // namespace level_view
