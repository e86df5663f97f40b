// One keyframe of an animation as the frames array stores it: a bounding
// box, the offset of the first mesh, and each mesh's rotation packed into
// one or two 16-bit words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "affine.h"

namespace world {

// A mesh's rotation in radians about each axis.
struct MeshAngles {
    float x = 0, y = 0, z = 0;
};

struct Keyframe {
    std::array<std::int16_t, 6> bounds{};  // min x, max x, min y, max y, min z, max z
    Vec3 offset;                           // of the first mesh, file units
    std::vector<MeshAngles> rotations;     // one per mesh, in mesh order
};

// Words before the first rotation: the bounding box and the offset.
inline constexpr std::size_t kKeyframeHeaderWords = 9;

// Unpacks the rotation at words[0]: two words for three angles (1024 units
// a turn), or one for a single axis (4096 units a turn). Returns the words
// it takes, or 0 when `available` is fewer than that (nothing written).
std::size_t UnpackRotation(const std::uint16_t* words, std::size_t available, MeshAngles* out);

// Turns points about Z first, then X, then Y: Ry * Rx * Rz.
Affine RotationMatrix(const MeshAngles& angles);

struct KeyframeRead {
    bool complete = false;  // the header and all `meshCount` rotations were there
    std::size_t words = 0;  // words read from `start`
};

// Reads the keyframe starting at word `start` of the `size` words at
// `words`, for a moveable of `meshCount` meshes. Reads nothing at or past
// `size`: when the words run out, *out keeps what was read (a header that
// does not fit leaves the bounds and offset zero and no rotations).
KeyframeRead ReadKeyframe(const std::uint16_t* words, std::size_t size, std::size_t start, std::size_t meshCount,
                          Keyframe* out);

}  // namespace world
