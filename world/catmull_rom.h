// A smooth curve through points in order (Catmull-Rom), the first and the
// last point repeated so that the curve starts and ends on them. The level
// view's flyby markers draw it and a flyby's camera follows it.
#pragma once

#include <cstddef>
#include <span>

#include "affine.h"

namespace world {

// The piece between p1 (t = 0) and p2 (t = 1), p0 and p3 its neighbours.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t);

// Piece `piece` of the curve through `points` (from points[piece] to
// points[piece + 1], piece below points.size() - 1) at t in 0..1.
Vec3 CurvePoint(std::span<const Vec3> points, std::size_t piece, float t);

}  // namespace world
