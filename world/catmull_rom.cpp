/*
 * Works out points on a Catmull-Rom curve. CatmullRom takes four control points, and CurvePoint
 * picks them around one piece, holding the neighbours at the ends.
 */
#include "catmull_rom.h"

#include <algorithm>
#include <cassert>

namespace world {

Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    // At t = 0 this reduces to p1, and at t = 1 to p2.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vec3 CurvePoint(std::span<const Vec3> points, std::size_t piece, float t) {
    assert(piece + 1 < points.size());
    const std::size_t last = points.size() - 1;
    // At each end the missing neighbour is the end point itself: with four points, piece 2 uses
    // points 1, 2, 3 and 3.
    const Vec3& p0 = points[piece == 0 ? 0 : piece - 1];
    const Vec3& p3 = points[std::min(piece + 2, last)];
    return CatmullRom(p0, points[piece], points[piece + 1], p3, t);
}

}  // namespace world
