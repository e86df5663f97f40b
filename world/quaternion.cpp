/*
 * Turns keyframe angles into quaternions, blends two of them along the shorter arc, and turns the
 * result back into a rotation matrix. A pose between keyframes goes from angles to quaternion,
 * then through Slerp, then through QuaternionMatrix. Multiply, the Hamilton product, is used here
 * only to compose the three axis turns.
 */
#include "quaternion.h"

#include <cmath>

namespace world {

namespace {

// The right-hand factor acts first: the product turns by b, then by a.
Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
    return Quaternion{a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

}  // namespace

Quaternion QuaternionFromAngles(const MeshAngles& angles) {
    const Quaternion qx{std::cos(angles.x / 2), std::sin(angles.x / 2), 0, 0};
    const Quaternion qy{std::cos(angles.y / 2), 0, std::sin(angles.y / 2), 0};
    const Quaternion qz{std::cos(angles.z / 2), 0, 0, std::sin(angles.z / 2)};
    // The rightmost factor acts first, so a point is turned about Z, then X, then Y.
    return Multiply(Multiply(qy, qx), qz);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float fraction) {
    float cosine = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // q and -q are the same turn: take the one nearer a.
    const float sign = cosine < 0 ? -1.0f : 1.0f;
    cosine *= sign;
    // These are the plain linear weights, kept when the two turns are nearly equal. The sign on b
    // keeps the blend on the shorter arc.
    float wa = 1 - fraction, wb = fraction * sign;
    // Nearly the same turn: the arc is a line, and its sine would divide by ~0.
    if (cosine < 0.9995f) {
        // For example, two turns whose dot product is about 0.7071 have an angle of pi/4, and at
        // fraction 0.5 both weights are sin(pi/8) / sin(pi/4), about 0.541.
        const float angle = std::acos(cosine);
        const float inverseSine = 1 / std::sin(angle);
        wa = std::sin((1 - fraction) * angle) * inverseSine;
        wb = std::sin(fraction * angle) * inverseSine * sign;
    }
    return Quaternion{wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z};
}

Affine QuaternionMatrix(const Quaternion& q) {
    const float lengthSquared = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    // Scaling by 2 over the squared length normalises the matrix without normalising q. A zero
    // quaternion gives s = 0, and so the identity rotation.
    const float s = lengthSquared > 0 ? 2 / lengthSquared : 0;
    const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    // Only the 3x3 rotation part is written.
    Affine r;
    r.m[0][0] = 1 - yy - zz;
    r.m[0][1] = xy - wz;
    r.m[0][2] = xz + wy;
    r.m[1][0] = xy + wz;
    r.m[1][1] = 1 - xx - zz;
    r.m[1][2] = yz - wx;
    r.m[2][0] = xz - wy;
    r.m[2][1] = yz + wx;
    r.m[2][2] = 1 - xx - yy;
    return r;
}

}  // namespace world
