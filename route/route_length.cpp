/*
 * Measures a route as straight lines between its waypoints and turns distances into text as units
 * and squares. MeasureRoute yields one leg and one running distance per waypoint, and LengthText
 * builds on SquaresText.
 */
#include "route/route_length.h"

#include <cmath>
#include <cstdio>
#include <cstdint>

namespace route {

RouteLengths MeasureRoute(const std::vector<Position>& places) {
    RouteLengths lengths;
    lengths.legs.reserve(places.size());
    lengths.along.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        double leg = 0;
        if (i > 0) {
            // Each coordinate is widened to 64 bits before subtracting, so the difference is exact
            // before it becomes a double.
            const double dx = static_cast<double>(std::int64_t{places[i].x} - places[i - 1].x);
            const double dy = static_cast<double>(std::int64_t{places[i].y} - places[i - 1].y);
            const double dz = static_cast<double>(std::int64_t{places[i].z} - places[i - 1].z);
            leg = std::sqrt(dx * dx + dy * dy + dz * dz);
        }
        lengths.total += leg;
        lengths.legs.push_back(leg);
        // along[i] includes leg i, so along[0] is 0 and the last entry equals total.
        lengths.along.push_back(lengths.total);
    }
    return lengths;
}

std::string SquaresText(double units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", units / kSquareUnits);
    return text;
}

std::string LengthText(double units) {
    // Thousands grouped with commas.
    std::string digits = std::to_string(static_cast<long long>(std::llround(units)));
    // Commas go in from the right so earlier positions stay valid: "1234567" takes one at 4 and
    // then at 1, giving "1,234,567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits + " units (" + SquaresText(units) + " squares)";
}

}  // namespace route
