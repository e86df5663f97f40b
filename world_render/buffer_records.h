// One corner of a triangle as the level view's vertex buffer holds it, and
// one placement of a mesh as its instance buffer holds it. Faces are
// stored as separate triangles (three corners each), grouped by the way
// they are drawn.
#pragma once

#include <cstdint>

struct WorldVertex {
    float x, y, z;        // file units: world coordinates for rooms, the mesh's own frame for meshes
    std::uint8_t u, v;    // page pixel
    std::uint16_t layer;  // page, or kNoLayer: no texture
    // a = 255: the corner's light (r, g, b), multiplied into the texel.
    // a = 0: lit from its normal, whose components are (r, g, b) - 128,
    // each -127..127 for -1..1.
    std::uint8_t r, g, b, a;
};
static_assert(sizeof(WorldVertex) == 20, "the vertex layout the shader reads");

inline constexpr std::uint16_t kNoLayer = 0xFFFF;

// A mesh placed in the world: the rows of its placement (file units) and
// the light it is tinted with.
struct InstanceRecord {
    float rows[3][4];
    std::uint8_t tint[4];
};
static_assert(sizeof(InstanceRecord) == 52, "the instance layout the shader reads");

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
