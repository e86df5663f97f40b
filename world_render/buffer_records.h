// What the level view's buffers hold. The shader pulls each corner from
// them by its number: a face record names its owner's vertices and its
// texture corners, and a vertex holds a position and its light. Corner
// numbers run four to a rectangle, three to a triangle, so that the
// corners of face record f are 4f to 4f + 3 in a draw of rectangles and
// 3f to 3f + 2 in a draw of triangles. Triangles are drawn as arrays; a
// rectangle's corners (0, 1, 3) and (1, 2, 3) by indices, each of its four
// corners shaded once.
#pragma once

#include <cstdint>

namespace world_render {

// One vertex of a room or a mesh: file units (world coordinates for
// rooms, the mesh's own frame for meshes), and `light` packed as bytes
// r | g << 8 | b << 16 | a << 24. a = 255: the vertex's light (r, g, b),
// multiplied into the texel. a = 0: lit from its normal, whose
// components are (r, g, b) - 128, each -127..127 for -1..1.
struct WorldVertex {
    float x, y, z;
    std::uint32_t light;
};
static_assert(sizeof(WorldVertex) == 16, "the vertex layout the shader reads");

inline constexpr std::uint16_t kNoLayer = 0xFFFF;

// One face, as six words:
// - words 0, 1: its four corners' vertex numbers, 16 bits each, low half
//   first (a triangle repeats its third as its fourth);
// - words 2, 3: its four corners' page pixels, u | v << 8, 16 bits each;
// - word 4: its page (the low 16 bits), or kNoLayer: no texture;
// - word 5: where its owner's vertices start in the vertex buffer.
struct FaceRecord {
    std::uint32_t words[6];
};
static_assert(sizeof(FaceRecord) == 24, "the face layout the shader reads");

// A mesh placed in the world: the rows of its placement (file units) and
// the light it is tinted with.
struct InstanceRecord {
    float rows[3][4];
    std::uint8_t tint[4];
};
static_assert(sizeof(InstanceRecord) == 52, "the instance layout the shader reads");

// A sprite, drawn as a quad that faces the viewer: its point (file
// units), the quad about it (left, top, right, bottom, file units, y
// down), its region on its page (x, y, width, height, texels), its layer
// and its light packed as bytes r | g << 8 | b << 16.
struct SpriteRecord {
    float point[3];
    float quad[4];
    float region[4];
    std::uint32_t layer;
    std::uint32_t light;
};
static_assert(sizeof(SpriteRecord) == 52, "the sprite layout the sprite shader reads");

// How a face is drawn, in drawing order: opaque first, then alpha-tested,
// then additive without depth writes; each one-sided (its back culled)
// and two-sided.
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

// Rectangles and triangles are drawn apart, each with its own corner count.
enum class FaceShape : std::uint8_t { Rectangle, Triangle };
inline constexpr int kShapeCount = 2;

inline constexpr int CornersOf(FaceShape shape) {
    return shape == FaceShape::Rectangle ? 4 : 3;
}

// The indices of a rectangle's two triangles, from its first corner.
inline constexpr std::uint32_t kRectangleIndices[6] = {0, 1, 3, 1, 2, 3};

}  // namespace world_render
