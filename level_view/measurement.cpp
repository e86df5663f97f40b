/*
 * Keeps up to two clicked points and turns them into overlay lines and distance text. Take and
 * Clear are the only writers: from_ set alone means a measurement has begun, and both set means it
 * is done.
 */
#include "measurement.h"

#include <cmath>

#include "base/number_text.h"
#include "view_as_command.h"
#include "world/square_units.h"

namespace level_view {

namespace {

constexpr float kCrossReach = 32.0f;  // file units each way

}  // namespace

void Measurement::Take(const world::Vec3& point) {
    // A click after a finished measurement starts a new one, so clicks alternate between first and
    // second point.
    if (!from_ || to_) {
        from_ = point;
        to_.reset();
    } else {
        to_ = point;
    }
}

void Measurement::Clear() {
    from_.reset();
    to_.reset();
}

std::vector<LineSegment> Measurement::Lines() const {
    if (!from_) return {};
    if (to_) return {LineSegment{*from_, *to_}};
    // While the second point is awaited, draws a cross of three 64-unit lines centred on the
    // first.
    const world::Vec3& p = *from_;
    return {LineSegment{{p.x - kCrossReach, p.y, p.z}, {p.x + kCrossReach, p.y, p.z}},
            LineSegment{{p.x, p.y - kCrossReach, p.z}, {p.x, p.y + kCrossReach, p.z}},
            LineSegment{{p.x, p.y, p.z - kCrossReach}, {p.x, p.y, p.z + kCrossReach}}};
}

std::string Measurement::Distance() const {
    if (!from_ || !to_) return {};
    const double units = world::Length(*to_ - *from_);
    // With squares of 1024 units, 1536 units gives 1.5 squares.
    const double squares = units / world::kSquareUnits;
    // Only exactly 1.0 takes the singular "square".
    return base::ShortNumber(units) + " units (" + base::ShortNumber(squares) +
           (squares == 1.0 ? " square)" : " squares)");
}

}  // namespace level_view
