// Rotations as unit quaternions, for blending keyframes: a slerp turns at
// an even pace along the shortest arc, where a blend of matrices would
// shrink and shear the meshes between two keyframes.
#pragma once

#include "affine.h"
#include "keyframe.h"

namespace world {

struct Quaternion {
    float w = 1, x = 0, y = 0, z = 0;
};

// The same turn as RotationMatrix(angles): about Z first, then X, then Y.
Quaternion QuaternionFromAngles(const MeshAngles& angles);

// From a to b by `fraction` (0..1) along the shorter arc.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float fraction);

// The turn as a placement with no translation; `q` need not be of unit
// length (it is normalised).
Affine QuaternionMatrix(const Quaternion& q);

}  // namespace world
