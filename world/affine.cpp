/*
 * Builds and combines 3 x 4 rigid placements. Rotations fill the 3 x 3 part and translations the
 * last column. The product and the point transform treat the matrix as having a fourth row of (0,
 * 0, 0, 1).
 */
#include "affine.h"

#include <cmath>
#include <numbers>

namespace world {

Affine Translation(float x, float y, float z) {
    Affine t;
    t.m[0][3] = x;
    t.m[1][3] = y;
    t.m[2][3] = z;
    return t;
}

Affine Translation(const Vec3& offset) {
    return Translation(offset.x, offset.y, offset.z);
}

Affine RotationX(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    Affine r;
    r.m[1][1] = c;
    r.m[1][2] = -s;
    r.m[2][1] = s;
    r.m[2][2] = c;
    return r;
}

Affine RotationY(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    Affine r;
    r.m[0][0] = c;
    r.m[0][2] = s;
    r.m[2][0] = -s;
    r.m[2][2] = c;
    return r;
}

Affine RotationZ(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    Affine r;
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

Affine operator*(const Affine& a, const Affine& b) {
    Affine p;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Because b's implicit last row is (0, 0, 0, 1), only the translation column picks up
            // a's own translation.
            float sum = c == 3 ? a.m[r][3] : 0.0f;
            for (int k = 0; k < 3; ++k) sum += a.m[r][k] * b.m[k][c];
            p.m[r][c] = sum;
        }
    }
    return p;
}

Vec3 TransformPoint(const Affine& t, const Vec3& p) {
    return Vec3{t.m[0][0] * p.x + t.m[0][1] * p.y + t.m[0][2] * p.z + t.m[0][3],
                t.m[1][0] * p.x + t.m[1][1] * p.y + t.m[1][2] * p.z + t.m[1][3],
                t.m[2][0] * p.x + t.m[2][1] * p.y + t.m[2][2] * p.z + t.m[2][3]};
}

float AngleRadians(std::uint32_t units, std::uint32_t unitsPerTurn) {
    // Whole turns dropped first, so large values keep their precision.
    const double turn = static_cast<double>(units % unitsPerTurn) / unitsPerTurn;
    return static_cast<float>(turn * 2.0 * std::numbers::pi);
}

Affine RigidInverse(const Affine& t) {
    Affine inverse;
    for (int r = 0; r < 3; ++r) {
        // Transposing the 3 x 3 part gives the inverse only when it is a pure rotation.
        for (int c = 0; c < 3; ++c) inverse.m[r][c] = t.m[c][r];
        // The new translation is minus the transposed rotation times the old translation, so the
        // inverse sends t's origin image back to the origin.
        inverse.m[r][3] = -(t.m[0][r] * t.m[0][3] + t.m[1][r] * t.m[1][3] + t.m[2][r] * t.m[2][3]);
    }
    return inverse;
}

}  // namespace world
