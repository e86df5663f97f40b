// The level as a place: every room with its geometry and light, every
// static mesh placed in a room, every item posed in its moveable's resting
// keyframe. Plain data in file units and file coordinates (x east, y down,
// z north), decoded once from the level record by DecodeWorld
// (decode_world.h), with no graphics library. docs/architecture.md says
// how the level view draws it; keyframe.h and skeleton_pose.h hold the
// pose math.
//
// What a decoded world guarantees (CheckWorld in check_world.h tests it):
// - every face's corners index its owner's vertices (its room's, or its
//   mesh's); a triangle repeats corner 2 as corner 3; a face's object
//   texture is kNoObjectTexture or indexes `textures`, and a texture's page
//   is kNoPage or below `pageCount`;
// - a mesh's `rectangleCount` faces come first and are its rectangles;
// - a mesh's normals and shades are empty or one per vertex;
// - every static placement's room exists and its mesh is a decoded mesh
//   of `meshes`; every item's room exists; an item's moveable is -1 or a
//   moveable of the level, and its pose is kMarker or indexes `poses`;
//   every posed mesh is a decoded mesh and one of its pose's `parts`, and
//   a pose's `parents` (one per part) name an earlier part, but the first
//   (-1); there are at most kMostPlacements
//   static placements and as many items;
// - a room's alternate is -1 or another room that names it back through
//   `isAlternate`, listed once in `alternatePairs`; a room that is an
//   alternate names none, so every room is shown in one state at least;
// - every sprite's room exists, its item is -1 or indexes `items`, its
//   page is below `pageCount` and its region lies on the page; there are
//   at most kMostPlacements sprites;
// - every animated texture group has two members or more, each indexing
//   `textures`.
// A file that breaks any of these leaves the part out and lists a problem:
// the decode never hands on a world that breaks them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "affine.h"

namespace world {

enum class BlendMode : std::uint8_t { Opaque = 0, AlphaTest = 1, Additive = 2 };

// "opaque", "alpha-tested" or "additive".
const char* BlendName(BlendMode blend);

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

// A room's opening into another room (its portal): the room it opens
// into, as stored, and its four corners in file coordinates.
struct RoomOpening {
    std::uint16_t room = 0;
    bool roomExists = false;
    std::array<Vec3, 4> corners{};  // the room's origin added to the stored x and z
};

// One square of a room's grid: its floor and ceiling in steps of 256
// units, y down; a floor of kSolidSquare is wall, with neither.
struct RoomSquare {
    std::int8_t floor = 0, ceiling = 0;
};
inline constexpr std::int8_t kSolidSquare = -127;

// A real room has a few dozen openings; a room claiming more keeps none
// (openingsPastLimit), and a view drawing what openings show draws the
// whole level instead.
inline constexpr std::size_t kMostRoomOpenings = 256;

struct WorldRoom {
    std::int32_t originX = 0, originZ = 0;
    std::int32_t yBottom = 0, yTop = 0;
    std::vector<RoomVertex> vertices;
    std::vector<WorldFace> faces;     // the rectangles that resolved, then the triangles
    Bounds bounds;                    // of the vertices
    std::int32_t alternateRoom = -1;  // the room that replaces this one in the alternate state, or -1
    bool isAlternate = false;         // another room names this one as its alternate
    bool underWater = false;
    std::vector<RoomOpening> openings;
    bool openingsPastLimit = false;  // the file holds more than kMostRoomOpenings: none kept
    // Its grid of 1024 x 1024 squares from its origin, square (i, j) at
    // i * zSquares + j, as many as the file holds.
    std::uint16_t xSquares = 0, zSquares = 0;
    std::vector<RoomSquare> squares;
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
    std::uint32_t indexInRoom = 0;  // its place in its room's list of static meshes
    std::uint32_t staticMesh = 0;   // index in the level's static meshes
    std::uint32_t mesh = 0;         // position in the mesh data block, and in World::meshes
    Vec3 position;
    std::uint16_t rotation = 0;    // about Y as stored, 65536 a turn
    std::uint16_t colourWord = 0;  // the placement's light as stored (15-bit)
    Affine transform;              // T(position) * Ry(rotation)
    Rgb colour;                    // the placement's light
};

struct PosedMesh {
    std::uint32_t mesh = 0;  // position in the mesh data block, and in World::meshes
    std::uint16_t part = 0;  // which of the moveable's meshes it is
    Affine transform;        // in the moveable's own frame
};

// A moveable in its resting keyframe, which every item of its type shows
// unless the one drawing it poses the item otherwise.
struct MoveablePose {
    std::uint32_t moveable = 0;     // index in the level's moveables
    std::vector<PosedMesh> meshes;  // the meshes that resolved, in the moveable's order
    // Every one of the moveable's meshes, resolved or not, as the mesh tree
    // places it: its parent mesh (-1 for mesh 0) and its matrix in the
    // moveable's own frame. What keeps the parts' hierarchy (an export)
    // reads it here.
    std::vector<std::int32_t> parents;
    std::vector<Affine> parts;
};

inline constexpr std::int32_t kMarker = -1;

inline constexpr double kAnimatedTextureSteps = 6.0;

// A real level places a few thousand static meshes and a few hundred
// items (triggers name items with ten bits), but a file of a few megabytes
// can claim millions: the world holds this many of each, leaves the rest
// out and reports them.
inline constexpr std::size_t kMostPlacements = std::size_t{1} << 16;

struct ItemPlacement {
    std::uint32_t item = 0;  // index in the level's items
    std::uint32_t room = 0;
    std::int16_t type = 0;
    std::int32_t moveable = -1;   // index in the level's moveables, -1 when its type matches none
    std::int32_t pose = kMarker;  // index in World::poses, or kMarker: drawn as a small marker
    Vec3 position;
    std::uint16_t angle = 0;     // about Y as stored, 65536 a turn
    std::int16_t light = -1;     // as stored; -1 for none
    std::int16_t parameter = 0;  // the object code word, as stored
    std::uint16_t flags = 0;     // as stored; bits 9-13 the activation mask
    Affine transform;            // T(position) * Ry(angle); a pose's mesh matrices act first
};

// What a placed mesh belongs to: a static placement, or one part of an
// item's moveable.
enum class PlacementKind : std::uint8_t { Static, Item };
struct PlacementOwner {
    PlacementKind kind = PlacementKind::Static;
    std::uint32_t index = 0;  // in World::statics or World::items
    std::uint16_t part = 0;   // the moveable's mesh, for an item
};

struct AlternatePair {
    std::uint32_t room = 0;       // shown in the normal state
    std::uint32_t alternate = 0;  // shown in its place in the alternate state
};

// A picture on a page drawn as a quad that faces the viewer: a room's
// sprite at one of its vertices, or an item whose type is a sprite
// sequence, drawn as the sequence's first sprite.
struct WorldSprite {
    std::uint32_t room = 0;
    std::int32_t item = -1;  // its index in World::items, or -1 for a room's sprite
    Vec3 position;           // the quad's point
    std::uint16_t page = 0;
    PagePixel corner;                     // the region's top-left texel
    std::uint16_t width = 1, height = 1;  // the region in texels, within the page
    // The quad about the point, file units, y down.
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint16_t colour = 0x7FFF;  // its light, as a room vertex's
};

struct World {
    std::vector<WorldRoom> rooms;   // by room index
    std::vector<WorldMesh> meshes;  // by position in the mesh data block
    std::vector<StaticPlacement> statics;
    std::vector<MoveablePose> poses;
    std::vector<ItemPlacement> items;
    std::vector<AlternatePair> alternatePairs;
    std::vector<WorldSprite> sprites;
    // Object textures that take each other's place in turn, about
    // kAnimatedTextureSteps a second.
    std::vector<std::vector<std::uint32_t>> animatedTextures;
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

}  // namespace world
