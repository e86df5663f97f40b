// Measuring in the level view (M, then two clicks on surfaces): the two
// points, the line drawn between them until the next measurement or the
// end of measuring, and the
// distance in file units and in floor squares of 1024.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "highlight_lines.h"
#include "world/affine.h"

namespace level_view {

class Measurement {
public:
    // Takes a clicked surface point: the first of a new measurement, or
    // the second that ends the one begun.
    void Take(const world::Vec3& point);
    void Clear();

    bool Begun() const { return from_.has_value() && !to_.has_value(); }
    bool Done() const { return to_.has_value(); }
    // The line to draw: between the two points, or a small cross at the
    // first while the second is awaited.
    std::vector<LineSegment> Lines() const;
    // "1536 units (1.5 squares)"; empty until done.
    std::string Distance() const;

private:
    std::optional<world::Vec3> from_, to_;
};

}  // namespace level_view
