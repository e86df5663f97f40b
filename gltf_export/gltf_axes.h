// From file coordinates (x east, y down, z north, 1024 units a floor
// square) to glTF's (y up, metres): (x, y, z) -> (x, -y, -z) / 1024, a
// rotation that mirrors nothing. Faces keep their fronts by running their
// corners the other way (clockwise seen from the front in the file,
// counter-clockwise in glTF).
#pragma once

#include <array>

#include "world/affine.h"

namespace gltf_export {

inline constexpr double kUnitsPerMetre = 1024.0;

inline std::array<float, 3> GltfPoint(const world::Vec3& p) {
    return {static_cast<float>(p.x / kUnitsPerMetre), static_cast<float>(-p.y / kUnitsPerMetre),
            static_cast<float>(-p.z / kUnitsPerMetre)};
}

// A rigid placement in file coordinates as a glTF node matrix
// (column-major): C M C with C = diag(1, -1, -1), its translation in metres.
std::array<double, 16> GltfMatrix(const world::Affine& placement);
// The same as a translation and a rotation quaternion (x, y, z, w).
void GltfTranslationRotation(const world::Affine& placement, std::array<double, 3>* translation,
                             std::array<double, 4>* rotation);

}  // namespace gltf_export
