// The level as a place: every room with its geometry and light, every
// static mesh placed in a room, every item posed in its moveable's resting
// keyframe. Plain data in file units and file coordinates (x east, y down,
// z north), decoded once from the level record and the mesh list by
// DecodeWorld (decode_world.h), made for a renderer that uploads it whole.
// The keyframe and posing math it uses is in keyframe.h and skeleton_pose.h.
//
// Drawing it:
// - Room faces are in world coordinates already; mesh faces are in their
//   mesh's own frame and are drawn through a placement's `transform`
//   (static meshes) or a pose's mesh matrix then an item's `transform`.
// - A face's corners index the vertices of its owner (its room or its
//   mesh). A rectangle splits into the triangles of corners (0, 1, 3) and
//   (1, 2, 3), as the object panel splits it. Seen from its front, in a
//   picture that is not mirrored, the corners run clockwise; a face that
//   is not `doubleSided` is drawn from the front only.
// - A face names its object texture, which World::textures holds once for
//   all the faces that name it (TextureOf): a region of one 256 x 256
//   page. `page` indexes the level's pages (`World::pageCount` of them),
//   `uv` holds each corner's position on it in page pixels (0..255; the
//   object panel maps them to u = x / 255, v = y / 255), a triangle's
//   corners taking the first three. A face is drawn without texture when
//   its object texture does not exist or names a page that does not
//   (`page` is kNoPage).
// - Blend modes: opaque; alpha-tested (a texel whose alpha is 0 is not
//   drawn); additive (the texel is added to what is behind it, drawn after
//   the opaque faces, without depth writes).
// - Room vertices carry their light, which multiplies the texture colour.
//   Object meshes carry normals (lit from a light direction) or shades (one
//   value per vertex as stored, not interpreted here); a mesh with neither
//   is drawn unlit. Static placements carry a light colour of their own.
// - Alternate rooms: `RoomShown` says whether a room is drawn in the normal
//   or the alternate state; never both of a pair. Statics and items belong
//   to their room and show with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "affine.h"

enum class BlendMode : std::uint8_t { Opaque = 0, AlphaTest = 1, Additive = 2 };

inline constexpr std::uint16_t kNoPage = 0xFFFF;
inline constexpr std::uint32_t kNoObjectTexture = 0xFFFFFFFF;
// A face names its object texture with a 16-bit word.
inline constexpr std::size_t kNameableTextures = 65536;

struct PagePixel {
    std::uint8_t x = 0, y = 0;
};

// An object texture as faces are drawn with it.
struct FaceTexture {
    std::array<PagePixel, 4> uv{};        // per corner, as the face's corners
    std::uint16_t page = kNoPage;         // kNoPage: drawn without texture
    BlendMode blend = BlendMode::Opaque;  // opaque when it has no page
};

// Sixteen bytes: a level has hundreds of thousands of faces, and the
// level view goes through them all at each opening.
struct WorldFace {
    std::array<std::uint16_t, 4> corners{};  // vertex indices; a triangle repeats corner 2 as corner 3
    // Index in the level's object textures and in World::textures, or
    // kNoObjectTexture when the face names none that exists.
    std::uint32_t objectTexture = kNoObjectTexture;
    std::uint8_t cornerCount = 3;  // 3 or 4
    bool doubleSided = false;
};

struct Rgb {
    float r = 1, g = 1, b = 1;
};

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};

    bool empty() const { return min.x > max.x; }
    void Add(const Vec3& point);
    void Add(const Bounds& other);
};

// Sixteen bytes: a level has hundreds of thousands of room vertices.
struct RoomVertex {
    Vec3 position;  // world: the room's origin plus the stored x and z; y as stored
    // The vertex's light as stored: 5 bits each of red (bits 10-14), green
    // (5-9) and blue (0-4), 31 for full light; Colour15 (colour15.h) gives
    // each channel 0..1.
    std::uint16_t colour = 0x7FFF;
};

struct WorldRoom {
    std::int32_t originX = 0, originZ = 0;
    std::int32_t yBottom = 0, yTop = 0;
    std::vector<RoomVertex> vertices;
    std::vector<WorldFace> faces;     // the rectangles that resolved, then the triangles
    Bounds bounds;                    // of the vertices
    std::int32_t alternateRoom = -1;  // the room that replaces this one in the alternate state, or -1
    bool isAlternate = false;         // another room names this one as its alternate
    bool underWater = false;
};

// A mesh of the mesh list, in its own frame. Only the meshes that some
// placement or pose uses are decoded; the others stay empty.
struct WorldMesh {
    std::vector<Vec3> vertices;
    // Unit normals, one per vertex, when the mesh stores normals; empty otherwise.
    std::vector<Vec3> normals;
    // One per vertex, as stored, when the mesh stores shades; empty otherwise.
    std::vector<std::int16_t> shades;
    std::vector<WorldFace> faces;    // rectangles that resolved, then triangles; never double-sided
    std::size_t rectangleCount = 0;  // how many of the faces are rectangles
    Bounds bounds;                   // of the vertices
};

struct StaticPlacement {
    std::uint32_t room = 0;
    std::uint32_t staticMesh = 0;  // index in the level's static meshes
    std::uint32_t mesh = 0;        // position in the mesh list, and in World::meshes
    Affine transform;              // T(position) * Ry(rotation)
    Rgb colour;                    // the placement's light
};

struct PosedMesh {
    std::uint32_t mesh = 0;  // position in the mesh list, and in World::meshes
    std::uint16_t part = 0;  // which of the moveable's meshes it is
    Affine transform;        // in the moveable's own frame
};

// A moveable in its resting keyframe, shared by every item of its type.
struct MoveablePose {
    std::uint32_t moveable = 0;     // index in the level's moveables
    std::vector<PosedMesh> meshes;  // the meshes that resolved, in the moveable's order
};

inline constexpr std::int32_t kMarker = -1;

struct ItemPlacement {
    std::uint32_t item = 0;  // index in the level's items
    std::uint32_t room = 0;
    std::int16_t type = 0;
    std::int32_t moveable = -1;   // index in the level's moveables, -1 when its type matches none
    std::int32_t pose = kMarker;  // index in World::poses, or kMarker: drawn as a small marker
    Vec3 position;
    Affine transform;  // T(position) * Ry(angle); a pose's mesh matrices act first
};

struct AlternatePair {
    std::uint32_t room = 0;       // shown in the normal state
    std::uint32_t alternate = 0;  // shown in its place in the alternate state
};

struct World {
    std::vector<WorldRoom> rooms;   // by room index
    std::vector<WorldMesh> meshes;  // by mesh list position
    std::vector<StaticPlacement> statics;
    std::vector<MoveablePose> poses;
    std::vector<ItemPlacement> items;
    std::vector<AlternatePair> alternatePairs;
    // By object texture index: those a face can name (kNameableTextures).
    std::vector<FaceTexture> textures;
    // Pages the faces may name: the whole 32-bit pages, or the whole 16-bit
    // ones when the level has no 32-bit page.
    std::uint32_t pageCount = 0;
    Bounds bounds;  // the rooms, and the positions of statics and items
};

// The texture a face is drawn with: its object texture's, or none
// (untextured, opaque) when it names none.
inline const FaceTexture& TextureOf(const World& world, const WorldFace& face) {
    static const FaceTexture kNone;
    return face.objectTexture < world.textures.size() ? world.textures[face.objectTexture] : kNone;
}

// Whether the room is drawn in the normal (false) or alternate (true)
// state: a room named as an alternate only in the alternate state, a room
// that names one only in the normal state.
inline bool RoomShown(const WorldRoom& room, bool alternateState) {
    return alternateState ? room.alternateRoom < 0 : !room.isAlternate;
}
