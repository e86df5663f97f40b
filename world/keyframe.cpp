/*
 * Decodes keyframes from the animation frame words. ReadKeyframe reads the nine-word header, then
 * calls UnpackRotation once per mesh, advancing by the one or two words each rotation takes. It
 * stops at the first rotation that does not fit in the words left.
 */
#include "keyframe.h"

namespace world {

std::size_t UnpackRotation(const std::uint16_t* words, std::size_t available, MeshAngles* out) {
    if (available == 0) return 0;
    const std::uint32_t w = words[0];
    const std::uint32_t axis = w & 0xC000u;
    if (axis == 0) {
        if (available < 2) return 0;
        const std::uint32_t v = words[1];
        // Two-word form, three 10-bit angles: for w = 0x0123 and v = 0x4567, x is 0x12 = 18, y is
        // (3 << 6) | (0x4567 >> 10) = 192 | 17 = 209, and z is 0x167 = 359.
        out->x = AngleRadians((w & 0x3FF0u) >> 4, 1024);
        out->y = AngleRadians(((w & 0x000Fu) << 6) | (v >> 10), 1024);
        out->z = AngleRadians(v & 0x03FFu, 1024);
        return 2;
    }
    const float angle = AngleRadians(w & 0x0FFFu, 4096);
    *out = MeshAngles{};
    if (axis == 0x4000u) {
        out->x = angle;
    } else if (axis == 0x8000u) {
        out->y = angle;
    } else {
        out->z = angle;
    }
    return 1;
}

Affine RotationMatrix(const MeshAngles& angles) {
    return RotationY(angles.y) * RotationX(angles.x) * RotationZ(angles.z);
}

KeyframeRead ReadKeyframe(const std::uint16_t* words, std::size_t size, std::size_t start, std::size_t meshCount,
                          Keyframe* out) {
    *out = Keyframe{};
    KeyframeRead read;
    // Testing start > size first keeps size - start from wrapping below zero.
    if (words == nullptr || start > size || size - start < kKeyframeHeaderWords) return read;
    const std::uint16_t* at = words + start;
    for (std::size_t i = 0; i < 6; ++i) out->bounds[i] = static_cast<std::int16_t>(at[i]);
    out->offset =
        Vec3{static_cast<float>(static_cast<std::int16_t>(at[6])), static_cast<float>(static_cast<std::int16_t>(at[7])),
             static_cast<float>(static_cast<std::int16_t>(at[8]))};
    std::size_t used = kKeyframeHeaderWords;
    out->rotations.reserve(meshCount);
    for (std::size_t mesh = 0; mesh < meshCount; ++mesh) {
        MeshAngles angles;
        const std::size_t taken = UnpackRotation(at + used, size - start - used, &angles);
        // A cut-off rotation leaves complete false and the word count at the end of the last whole
        // rotation.
        if (taken == 0) {
            read.words = used;
            return read;
        }
        out->rotations.push_back(angles);
        used += taken;
    }
    read.complete = true;
    read.words = used;
    return read;
}

}  // namespace world
