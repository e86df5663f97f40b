// Points and rigid placements in file coordinates (x east, y down, z
// north; a right-handed frame). A placement is a 3 x 4 matrix acting on
// column vectors: p' = M p. Angles follow the file's sense: a turn about Y
// by 90 degrees carries +z to +x.
#pragma once

#include <cmath>
#include <cstdint>

namespace world {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return Vec3{a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3& v, float scale) {
    return Vec3{v.x * scale, v.y * scale, v.z * scale};
}
inline float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Affine {
    // Row r: m[r][0..2] the rotation part, m[r][3] the translation.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
};

Affine Translation(float x, float y, float z);
Affine Translation(const Vec3& offset);
// About X: (x, y, z) -> (x, y cos - z sin, y sin + z cos).
Affine RotationX(float radians);
// About Y: (x, y, z) -> (x cos + z sin, y, -x sin + z cos).
Affine RotationY(float radians);
// About Z: (x, y, z) -> (x cos - y sin, x sin + y cos, z).
Affine RotationZ(float radians);

// (a * b) p = a (b p): b acts first.
Affine operator*(const Affine& a, const Affine& b);
Vec3 TransformPoint(const Affine& transform, const Vec3& point);
// The inverse of a rotation and translation: the rotation transposed, the
// translation turned back (a placement relative to its parent's).
Affine RigidInverse(const Affine& transform);

// The file's angle units: `units` of `unitsPerTurn` (65536 for item and
// static angles, 1024 or 4096 for keyframe rotations) in radians.
float AngleRadians(std::uint32_t units, std::uint32_t unitsPerTurn);

}  // namespace world
