/*
 * Turns rigid placements in file coordinates into glTF node transforms. GltfMatrix conjugates the
 * 3×3 part by C = diag(1, -1, -1) and turns the translation into metres with y and z negated.
 * GltfTranslationRotation reads the translation back out of that matrix and takes a quaternion
 * from its rotation block.
 */
#include "gltf_axes.h"

#include <algorithm>
#include <cmath>

namespace gltf_export {

namespace {

// C R C: the signs flip where exactly one of the row and column is y or z.
double Flipped(const world::Affine& m, int row, int column) {
    // Example: row 1, column 0 has exactly one of them past x, so the sign is -1. At row 1, column
    // 2 both are, so their two negations cancel to +1.
    const double sign = ((row == 0) == (column == 0)) ? 1.0 : -1.0;
    return sign * m.m[row][column];
}

}  // namespace

std::array<double, 16> GltfMatrix(const world::Affine& placement) {
    std::array<double, 16> out{};
    for (int column = 0; column < 3; ++column) {
        // Column-major: element (row, column) sits at column * 4 + row.
        for (int row = 0; row < 3; ++row) out[column * 4 + row] = Flipped(placement, row, column);
    }
    // The same change as GltfPoint: divided by 1024, with y and z negated.
    out[12] = placement.m[0][3] / kUnitsPerMetre;
    out[13] = -placement.m[1][3] / kUnitsPerMetre;
    out[14] = -placement.m[2][3] / kUnitsPerMetre;
    out[15] = 1.0;
    return out;
}

void GltfTranslationRotation(const world::Affine& placement, std::array<double, 3>* translation,
                             std::array<double, 4>* rotation) {
    const std::array<double, 16> m = GltfMatrix(placement);
    *translation = {m[12], m[13], m[14]};
    // The rotation part's quaternion, by the largest of its four terms.
    const double r00 = m[0], r11 = m[5], r22 = m[10];
    const double r01 = m[4], r02 = m[8], r10 = m[1], r12 = m[9], r20 = m[2], r21 = m[6];
    const double trace = r00 + r11 + r22;
    double x, y, z, w;
    // The other branches build s from the largest diagonal, so that s is never near zero. Example:
    // the identity has trace 3, so s = 4, w = 1 and x = y = z = 0.
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2;
        w = 0.25 * s;
        x = (r21 - r12) / s;
        y = (r02 - r20) / s;
        z = (r10 - r01) / s;
    } else if (r00 > r11 && r00 > r22) {
        const double s = std::sqrt(1.0 + r00 - r11 - r22) * 2;
        w = (r21 - r12) / s;
        x = 0.25 * s;
        y = (r01 + r10) / s;
        z = (r02 + r20) / s;
    } else if (r11 > r22) {
        const double s = std::sqrt(1.0 + r11 - r00 - r22) * 2;
        w = (r02 - r20) / s;
        x = (r01 + r10) / s;
        y = 0.25 * s;
        z = (r12 + r21) / s;
    } else {
        const double s = std::sqrt(1.0 + r22 - r00 - r11) * 2;
        w = (r10 - r01) / s;
        x = (r02 + r20) / s;
        y = (r12 + r21) / s;
        z = 0.25 * s;
    }
    // This normalises away rounding left by the placement's rotation.
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    *rotation = {x / length, y / length, z / length, w / length};
}

}  // namespace gltf_export
