// One corner of a triangle as the level view's buffers hold it: its world
// position, its place on a texture page, the page and its light. Faces
// are stored as separate triangles (three corners each), grouped by the
// way they are drawn.
#pragma once

#include <cstdint>

struct WorldVertex {
    float x, y, z;            // file units, world coordinates
    std::uint8_t u, v;        // page pixel
    std::uint16_t layer;      // page, or kNoLayer: no texture
    std::uint8_t r, g, b, a;  // light, multiplied into the texture colour
};
static_assert(sizeof(WorldVertex) == 20, "the vertex layout the shader reads");

inline constexpr std::uint16_t kNoLayer = 0xFFFF;

// How a triangle is drawn, in drawing order: opaque first, then
// alpha-tested, then additive without depth writes; each one-sided (its
// back culled) and two-sided.
enum class FacePass : std::uint8_t {
    Opaque,
    OpaqueTwoSided,
    AlphaTest,
    AlphaTestTwoSided,
    Additive,
    AdditiveTwoSided,
};
inline constexpr int kPassCount = 6;

inline bool TwoSided(FacePass pass) {
    return static_cast<int>(pass) % 2 == 1;
}
