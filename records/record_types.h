// The level record's raw elements with their fields named: each type reads
// one element as the file lays it out (kBytes bytes, little-endian). Values
// are as stored; what they name (a room, a texture, a mesh) is checked by
// whoever uses them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/little_endian.h"

namespace records {

// A point in file units: x east, y down, z north.
struct Point {
    std::int32_t x = 0, y = 0, z = 0;

    static Point Read(const std::uint8_t* bytes, std::size_t at) {
        return Point{S32(bytes, at), S32(bytes, at + 4), S32(bytes, at + 8)};
    }
};

// A point of a room relative to the room's origin on x and z.
struct RoomPoint {
    std::int16_t x = 0, y = 0, z = 0;

    static RoomPoint Read(const std::uint8_t* bytes, std::size_t at) {
        return RoomPoint{S16(bytes, at), S16(bytes, at + 2), S16(bytes, at + 4)};
    }
};

// One vertex of a room.
struct RoomVertex {
    static constexpr std::size_t kBytes = 12;
    RoomPoint position;
    std::int16_t lighting = 0;
    std::uint16_t attributes = 0;
    std::uint16_t colour = 0;  // 15-bit: red bits 10-14, green 5-9, blue 0-4

    static RoomVertex Read(const std::uint8_t* b) {
        return RoomVertex{RoomPoint::Read(b, 0), S16(b, 6), U16(b, 8), U16(b, 10)};
    }
};

// A face of N corners (4: rectangle, 3: triangle): its vertex indices,
// then its texture word. Rooms store faces so; meshes store an attribute
// word after each.
template <std::size_t N>
struct Face {
    static constexpr std::size_t kBytes = 2 * N + 2;
    std::array<std::uint16_t, N> corners{};  // vertex indices in the room or mesh
    // A room's: bits 0-14 the object texture, bit 15 double-sided. A mesh's:
    // the object texture.
    std::uint16_t texture = 0;

    static Face Read(const std::uint8_t* b) {
        Face face;
        for (std::size_t k = 0; k < N; ++k) face.corners[k] = U16(b, 2 * k);
        face.texture = U16(b, 2 * N);
        return face;
    }
};
using RoomRectangle = Face<4>;
using RoomTriangle = Face<3>;

// A sprite drawn at a room vertex.
struct RoomSprite {
    static constexpr std::size_t kBytes = 4;
    std::int16_t vertex = 0;
    std::int16_t texture = 0;  // a sprite texture

    static RoomSprite Read(const std::uint8_t* b) { return RoomSprite{S16(b, 0), S16(b, 2)}; }
};

// An opening into the adjoining room.
struct RoomPortal {
    static constexpr std::size_t kBytes = 32;
    std::uint16_t room = 0;  // the adjoining room
    RoomPoint normal;
    std::array<RoomPoint, 4> corners;  // relative to the room's origin

    static RoomPortal Read(const std::uint8_t* b) {
        RoomPortal portal;
        portal.room = U16(b, 0);
        portal.normal = RoomPoint::Read(b, 2);
        for (std::size_t c = 0; c < 4; ++c) portal.corners[c] = RoomPoint::Read(b, 8 + 6 * c);
        return portal;
    }
};

// One square of a room's grid.
struct RoomSector {
    static constexpr std::size_t kBytes = 8;
    std::uint16_t floorDataIndex = 0;  // where its floor data list starts, 0: none
    std::uint16_t boxWord = 0;         // the box in bits 4-14, the material in 0-3, blocking in 15
    std::uint8_t roomBelow = 255;      // 255: none
    std::int8_t floor = 0;             // steps of 256 units, y down; -127: wall
    std::uint8_t roomAbove = 255;      // 255: none
    std::int8_t ceiling = 0;

    static RoomSector Read(const std::uint8_t* b) {
        return RoomSector{
            U16(b, 0), U16(b, 2), b[4], static_cast<std::int8_t>(b[5]), b[6], static_cast<std::int8_t>(b[7])};
    }
};

// A light of a room.
struct RoomLight {
    static constexpr std::size_t kBytes = 46;
    Point position;  // absolute
    std::uint8_t red = 0, green = 0, blue = 0;
    std::uint8_t type = 0;  // 0 sun, 1 point, 2 spot, 3 shadow, 4 fog bulb
    std::uint8_t unused = 0;
    std::uint8_t intensity = 0;
    float in = 0, out = 0, length = 0, cutoff = 0;
    std::array<float, 3> direction{};

    static RoomLight Read(const std::uint8_t* b) {
        return RoomLight{Point::Read(b, 0),
                         b[12],
                         b[13],
                         b[14],
                         b[15],
                         b[16],
                         b[17],
                         F32(b, 18),
                         F32(b, 22),
                         F32(b, 26),
                         F32(b, 30),
                         {F32(b, 34), F32(b, 38), F32(b, 42)}};
    }
};

// A static mesh placed in a room.
struct RoomStatic {
    static constexpr std::size_t kBytes = 20;
    Point position;              // absolute
    std::uint16_t rotation = 0;  // about Y, 65536 a turn
    std::uint16_t colour = 0;    // 15-bit light
    std::uint16_t unused = 0;
    std::uint16_t meshId = 0;  // the id of a static mesh record

    static RoomStatic Read(const std::uint8_t* b) {
        return RoomStatic{Point::Read(b, 0), U16(b, 12), U16(b, 14), U16(b, 16), U16(b, 18)};
    }
};

// min x, max x, min y, max y, min z, max z.
using BoundingBox = std::array<std::int16_t, 6>;

// A static mesh: the mesh a room static with its id draws.
struct StaticMesh {
    static constexpr std::size_t kBytes = 32;
    std::uint32_t id = 0;
    std::uint16_t mesh = 0;  // a slot of the mesh pointers
    BoundingBox visibility{};
    BoundingBox collision{};
    std::uint16_t flags = 0;

    static StaticMesh Read(const std::uint8_t* b) {
        StaticMesh mesh{U32(b, 0), U16(b, 4), {}, {}, U16(b, 30)};
        for (std::size_t k = 0; k < 6; ++k) {
            mesh.visibility[k] = S16(b, 6 + 2 * k);
            mesh.collision[k] = S16(b, 18 + 2 * k);
        }
        return mesh;
    }
};

// An item: a moveable (or a sprite sequence) placed in the level.
struct Item {
    static constexpr std::size_t kBytes = 24;
    std::int16_t type = 0;  // the object id of its moveable or sprite sequence
    std::int16_t room = 0;
    Point position;              // absolute
    std::uint16_t angle = 0;     // about Y, 65536 a turn
    std::int16_t light = -1;     // -1: none
    std::int16_t parameter = 0;  // the object code word
    std::uint16_t flags = 0;     // bits 9-13 the activation mask

    static Item Read(const std::uint8_t* b) {
        return Item{S16(b, 0), S16(b, 2), Point::Read(b, 4), U16(b, 16), S16(b, 18), S16(b, 20), U16(b, 22)};
    }
};

// A camera, or a sink when a trigger names it as a current.
struct Camera {
    static constexpr std::size_t kBytes = 16;
    Point position;
    std::int16_t room = 0;  // a sink's strength
    std::uint16_t flags = 0;

    static Camera Read(const std::uint8_t* b) { return Camera{Point::Read(b, 0), S16(b, 12), U16(b, 14)}; }
};

// One camera of a flyby sequence.
struct FlybyCamera {
    static constexpr std::size_t kBytes = 40;
    Point position, target;
    std::uint8_t sequence = 0;
    std::uint8_t index = 0;  // its place in the sequence
    std::uint16_t fov = 0;
    std::int16_t roll = 0;
    std::uint16_t timer = 0, speed = 0, flags = 0;
    std::int32_t room = 0;

    static FlybyCamera Read(const std::uint8_t* b) {
        return FlybyCamera{Point::Read(b, 0), Point::Read(b, 12), b[24],      b[25],      U16(b, 26),
                           S16(b, 28),        U16(b, 30),         U16(b, 32), U16(b, 34), S32(b, 36)};
    }
};

struct SoundSource {
    static constexpr std::size_t kBytes = 16;
    Point position;
    std::uint16_t sound = 0;  // into the sound map
    std::uint16_t flags = 0;

    static SoundSource Read(const std::uint8_t* b) { return SoundSource{Point::Read(b, 0), U16(b, 12), U16(b, 14)}; }
};

// A marker that guides enemies.
struct AiObject {
    static constexpr std::size_t kBytes = 24;
    std::int16_t type = 0;  // an object id
    std::int16_t room = 0;
    Point position;
    std::int16_t parameter = 0;
    std::uint16_t flags = 0;
    std::int32_t angle = 0;  // 16-bit units in the low word

    static AiObject Read(const std::uint8_t* b) {
        return AiObject{S16(b, 0), S16(b, 2), Point::Read(b, 4), S16(b, 16), U16(b, 18), S32(b, 20)};
    }
};

// A region of a page drawn as a sprite.
struct SpriteTexture {
    static constexpr std::size_t kBytes = 16;
    std::uint16_t page = 0;
    std::uint8_t x = 0, y = 0;                              // the region's corner on the page
    std::uint16_t width = 0, height = 0;                    // in 1/256 texel, less one texel
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;  // the quad around the point, file units

    static SpriteTexture Read(const std::uint8_t* b) {
        return SpriteTexture{U16(b, 0), b[2],       b[3],       U16(b, 4), U16(b, 6),
                             S16(b, 8), S16(b, 10), S16(b, 12), S16(b, 14)};
    }
};

struct SpriteSequence {
    static constexpr std::size_t kBytes = 8;
    std::int32_t objectId = 0;
    std::int16_t negativeLength = 0;  // minus the number of its sprite textures
    std::int16_t firstTexture = 0;

    static SpriteSequence Read(const std::uint8_t* b) { return SpriteSequence{S32(b, 0), S16(b, 4), S16(b, 6)}; }
};

// An area enemies walk, as stored: four words whose meaning is not
// interpreted here.
struct Box {
    static constexpr std::size_t kBytes = 8;
    std::array<std::uint16_t, 4> words{};

    static Box Read(const std::uint8_t* b) { return Box{{U16(b, 0), U16(b, 2), U16(b, 4), U16(b, 6)}}; }
};

// The zones of one box, as stored: ten words not interpreted here.
struct Zone {
    static constexpr std::size_t kBytes = 20;
    std::array<std::uint16_t, 10> words{};

    static Zone Read(const std::uint8_t* b) {
        Zone zone;
        for (std::size_t k = 0; k < zone.words.size(); ++k) zone.words[k] = U16(b, 2 * k);
        return zone;
    }
};

// One animation of a moveable.
struct Animation {
    static constexpr std::size_t kBytes = 40;
    std::uint32_t frameOffset = 0;  // byte offset into the frames
    std::uint8_t frameRate = 0;     // ticks between stored keyframes
    std::uint8_t frameSize = 0;     // words a keyframe
    std::uint16_t state = 0;
    std::int32_t speed = 0, accel = 0, lateralSpeed = 0, lateralAccel = 0;  // 16.16 fixed point
    std::uint16_t frameStart = 0, frameEnd = 0;                             // ticks, inclusive
    std::uint16_t nextAnimation = 0, nextFrame = 0;
    std::uint16_t numStateChanges = 0, stateChangeOffset = 0;
    std::uint16_t numAnimCommands = 0, animCommand = 0;

    static Animation Read(const std::uint8_t* b) {
        return Animation{U32(b, 0),  b[4],       b[5],       U16(b, 6),  S32(b, 8),  S32(b, 12),
                         S32(b, 16), S32(b, 20), U16(b, 24), U16(b, 26), U16(b, 28), U16(b, 30),
                         U16(b, 32), U16(b, 34), U16(b, 36), U16(b, 38)};
    }
};

}  // namespace records
