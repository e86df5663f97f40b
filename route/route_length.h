// Lengths along a route: each leg from one waypoint to the next in a
// straight line, and how far each waypoint lies from the start, in file
// units (a square is 1,024).
#pragma once

#include <string>
#include <vector>

#include "route/route.h"

namespace route {

struct RouteLengths {
    std::vector<double> legs;   // legs[i]: from waypoint i - 1 to waypoint i; legs[0] is 0
    std::vector<double> along;  // from the first waypoint to waypoint i
    double total = 0;
};

RouteLengths MeasureRoute(const std::vector<Position>& places);

// "5,120 units (5.0 squares)".
std::string LengthText(double units);
// "5.0".
std::string SquaresText(double units);

}  // namespace route
