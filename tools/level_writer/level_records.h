#pragma once
// Typed records for the level's raw arrays (rooms with geometry, items,
// static mesh records, animations, keyframes, mesh trees), encoded into
// the writer's Counted fields, so tests describe levels plainly. The
// Counted fields stay raw: a test may still damage them afterwards.
#include <array>
#include <cstdint>
#include <vector>

#include "level_writer.h"

namespace level_writer {

inline constexpr std::uint16_t kDoubleSided = 0x8000;  // in a room face's texture word
inline constexpr std::uint16_t kNoAlternateRoom = 0xFFFF;
inline constexpr std::uint16_t kUnderWater = 0x0001;  // in a room's flags
inline constexpr std::uint16_t kNoAnimation = 0xFFFF;

// 5 bits each of red, green and blue (0..31) as a 15-bit colour.
constexpr std::uint16_t Colour15(int red, int green, int blue) {
    return static_cast<std::uint16_t>((red & 31) << 10 | (green & 31) << 5 | (blue & 31));
}
inline constexpr std::uint16_t kWhite15 = Colour15(31, 31, 31);

struct RoomVertex {
    std::int16_t x = 0, y = 0, z = 0;  // x and z from the room's origin, y absolute
    std::int16_t lighting = 0;
    std::uint16_t attributes = 0;
    std::uint16_t colour = kWhite15;
};
struct RoomRectangle {
    std::array<std::uint16_t, 4> vertices{};
    std::uint16_t texture = 0;  // object texture, | kDoubleSided
};
struct RoomTriangle {
    std::array<std::uint16_t, 3> vertices{};
    std::uint16_t texture = 0;
};
struct Portal {
    std::uint16_t adjoiningRoom = 0;
    MeshVertex normal;
    std::array<MeshVertex, 4> corners{};  // from the room's origin
};
struct RoomStatic {
    std::int32_t x = 0, y = 0, z = 0;  // absolute
    std::uint16_t rotation = 0;        // about Y, 65536 a turn
    std::uint16_t colour = kWhite15;
    std::uint16_t unused = 0;
    std::uint16_t meshId = 0;  // id of a static mesh record
};

struct RoomGeometry {
    std::int32_t x = 0, z = 0;  // origin
    std::int32_t yBottom = 0, yTop = 0;
    std::vector<RoomVertex> vertices;
    std::vector<RoomRectangle> rectangles;
    std::vector<RoomTriangle> triangles;
    std::vector<Portal> portals;
    std::uint16_t numXSectors = 1, numZSectors = 1;  // written as plain squares
    std::vector<RoomStatic> statics;
    std::uint16_t alternateRoom = kNoAlternateRoom;
    std::uint16_t flags = 0;
};
Room MakeRoom(const RoomGeometry& geometry);

struct Item {
    std::int16_t type = 0;  // objectId of a moveable
    std::int16_t room = 0;
    std::int32_t x = 0, y = 0, z = 0;  // absolute
    std::int16_t angle = 0;            // about Y, 65536 a turn
    std::int16_t light = -1;
    std::int16_t parameter = 0;
    std::uint16_t flags = 0;
};
Counted Items(const std::vector<Item>& items);

struct BoundingBox {
    std::int16_t minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
};
StaticMesh StaticMeshRecord(std::uint32_t id, std::uint16_t mesh, const BoundingBox& visibility,
                            const BoundingBox& collision, std::uint16_t flags = 0);

struct Animation {
    std::uint32_t frameOffset = 0;  // bytes into the frames
    std::uint8_t frameRate = 1, frameSize = 0;
    std::uint16_t state = 0;
    std::int32_t speed = 0, accel = 0, lateralSpeed = 0, lateralAccel = 0;
    std::uint16_t frameStart = 0, frameEnd = 0;
    std::uint16_t nextAnimation = 0, nextFrame = 0;
    std::uint16_t numStateChanges = 0, stateChangeOffset = 0;
    std::uint16_t numAnimCommands = 0, animCommand = 0;
};
Counted Animations(const std::vector<Animation>& animations);

// A mesh's rotation in a keyframe: three angles of 1024 a turn (two
// words), or one angle of 4096 a turn about one axis (one word).
struct KeyframeRotation {
    enum class Axis { All, X, Y, Z };
    Axis axis = Axis::All;
    std::uint16_t x = 0, y = 0, z = 0;  // Axis::All, each 0..1023
    std::uint16_t angle = 0;            // one axis, 0..4095

    static KeyframeRotation Angles(std::uint16_t x, std::uint16_t y, std::uint16_t z) {
        return {Axis::All, x, y, z, 0};
    }
    static KeyframeRotation About(Axis axis, std::uint16_t angle) { return {axis, 0, 0, 0, angle}; }
};
std::vector<std::uint16_t> PackRotation(const KeyframeRotation& rotation);

struct Keyframe {
    BoundingBox bounds;
    MeshVertex offset;                        // of the first mesh
    std::vector<KeyframeRotation> rotations;  // one per mesh
};
std::vector<std::uint16_t> EncodeKeyframe(const Keyframe& keyframe);

// Appends the words to the frames and returns the byte offset of the first.
std::uint32_t AppendFrames(Counted& frames, const std::vector<std::uint16_t>& words);

// Makes `keyframe` the moveable's resting pose: appended to the level's
// frames, with an animation of that one keyframe appended to its
// animations; the moveable's frameOffset and animation name them.
void AddRestingKeyframe(Level& level, Moveable& moveable, const Keyframe& keyframe);

// Appends `keyframes` to the level's frames, each padded to the words of
// the largest, and `animation` naming them (its frameOffset and frameSize
// set) to the level's animations; returns the animation's index.
std::uint16_t AppendAnimation(Level& level, Animation animation, const std::vector<Keyframe>& keyframes);

// How a moveable's mesh i (i >= 1) hangs off its parent.
struct MeshTreeLink {
    std::uint32_t flags = 0;  // bit 0 pops the parent, bit 1 pushes it
    std::int32_t x = 0, y = 0, z = 0;
};
// Appends the links and returns the index of their first word (a moveable's meshTree).
std::uint32_t AppendMeshTree(std::vector<std::uint32_t>& trees, const std::vector<MeshTreeLink>& links);

}  // namespace level_writer
