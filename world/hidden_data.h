// What the level does beyond its geometry, plain data decoded from the
// level record by DecodeHiddenData (hidden_data_decoder.h): every room's
// squares and the floor data their lists hold (openings, slopes, split
// floors and ceilings, death, climbable walls, monkey bars, triggers),
// cameras and sinks, flyby sequences, sound sources, AI objects, room
// lights, room sprites and items drawn as sprites, animated texture groups
// and each room's alternate group. Positions are in file units (x east,
// y down, z north).
//
// Raw words stay beside what is decoded from them, since parts of their
// meaning are only our best knowledge. An index that names nothing is kept
// as stored and marked (`...Exists` false); the decode lists a problem for
// it. Every index into these vectors (`firstEntry`, `entry`, `firstWord`,
// ...) is inside the vector it names.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace world {

inline constexpr std::int32_t kNoRoom = -1;
inline constexpr std::int8_t kWallHeight = -127;  // a square's floor or ceiling step: solid wall

// Floor-data functions (the low five bits of an entry's header).
namespace floor_function {
inline constexpr std::uint8_t kOpening = 1;
inline constexpr std::uint8_t kFloorSlope = 2;
inline constexpr std::uint8_t kCeilingSlope = 3;
inline constexpr std::uint8_t kTrigger = 4;
inline constexpr std::uint8_t kDeath = 5;
inline constexpr std::uint8_t kClimbableWalls = 6;
inline constexpr std::uint8_t kFirstSplit = 7;  // 7 to 18: a floor or ceiling split into two triangles
inline constexpr std::uint8_t kLastSplit = 18;
inline constexpr std::uint8_t kMonkeyBars = 19;
inline constexpr std::uint8_t kFirstFurther = 20;  // 20 and 21: further switches, shown by number
inline constexpr std::uint8_t kLastFurther = 21;
}  // namespace floor_function

// Trigger actions (bits 10-14 of an action word).
namespace trigger_action {
inline constexpr std::uint8_t kItem = 0;
inline constexpr std::uint8_t kCamera = 1;
inline constexpr std::uint8_t kCurrent = 2;
inline constexpr std::uint8_t kAlternateState = 3;
inline constexpr std::uint8_t kAlternateOn = 4;
inline constexpr std::uint8_t kAlternateOff = 5;
inline constexpr std::uint8_t kLookAt = 6;
inline constexpr std::uint8_t kEndOfLevel = 7;
inline constexpr std::uint8_t kMusicTrack = 8;
inline constexpr std::uint8_t kEffect = 9;
inline constexpr std::uint8_t kSecretFound = 10;
inline constexpr std::uint8_t kClearBodies = 11;
inline constexpr std::uint8_t kFlyby = 12;
inline constexpr std::uint8_t kCutScene = 13;
inline constexpr std::uint8_t kKnownActions = 14;
}  // namespace trigger_action

inline constexpr std::uint8_t kKnownTriggerKinds = 17;  // 0 trigger ... 16 climb

struct TriggerAction {
    std::uint16_t word = 0;       // as stored
    std::uint8_t action = 0;      // bits 10-14
    std::uint16_t parameter = 0;  // bits 0-9
    // The item, camera or flyby sequence the parameter names exists (true
    // for actions that name none of these).
    bool targetExists = true;
    // Cameras and flybys: the word after the action.
    bool hasTiming = false;
    std::uint16_t timingWord = 0;
    std::uint8_t timer = 0;  // seconds the camera holds
    bool once = false;
};

// One entry of a square's floor-data list.
struct FloorEntry {
    std::uint16_t header = 0;      // as stored
    std::uint8_t function = 0;     // bits 0-4
    std::uint8_t subFunction = 0;  // bits 8-14
    std::uint32_t firstWord = 0;   // index of the header in HiddenData::floorWords
    std::uint32_t wordCount = 1;   // the header and its own words
    // Opening: the room beyond (as stored) and whether it exists.
    std::int32_t room = kNoRoom;
    bool roomExists = false;
    // Slopes: steps across the square along x and z (our best knowledge of
    // the scale: quarters of 256 units).
    std::int8_t slopeX = 0, slopeZ = 0;
    // Split floors and ceilings: the two triangles' heights (int5, header
    // bits 5-9 and 10-14) and the four corner heights (4 bits each).
    std::array<std::int8_t, 2> triangleHeights{};
    std::array<std::uint8_t, 4> cornerHeights{};
    std::uint8_t diagonal = 0;  // 0: functions 7, 9, 11, 12, 15, 16; 1: the other diagonal
    // Triggers: kind (the sub-function), the setup word and what it says,
    // and its actions in HiddenData::actions.
    std::uint16_t setupWord = 0;
    std::uint8_t timer = 0;  // seconds
    bool once = false;
    std::uint8_t mask = 0;  // five bits
    std::uint32_t firstAction = 0;
    std::uint32_t actionCount = 0;
};

// A square of a room's grid (1024 x 1024 file units).
struct Square {
    std::uint16_t x = 0, z = 0;  // its place in the grid: x from the room's origin x, z from its z
    std::int8_t floor = 0;       // steps of 256 file units, y down; kWallHeight: wall
    std::int8_t ceiling = 0;
    std::uint16_t boxWord = 0;                              // as stored
    std::uint8_t roomBelowByte = 255, roomAboveByte = 255;  // as stored, 255: none
    bool roomBelowExists = false, roomAboveExists = false;
    std::uint16_t floorDataIndex = 0;  // as stored; 0: no list
    // Its list: the words read (in HiddenData::floorWords) and the entries
    // decoded from them (in HiddenData::entries).
    std::uint32_t firstWord = 0, wordCount = 0;
    std::uint32_t firstEntry = 0, entryCount = 0;

    bool IsWall() const { return floor == kWallHeight || ceiling == kWallHeight; }
    // Our best knowledge of the box word's packing: bits 4-14 the box
    // (0x7FF: none), bits 0-3 the floor's material, bit 15 blocking.
    std::int32_t Box() const { return (boxWord >> 4 & 0x7FF) == 0x7FF ? -1 : boxWord >> 4 & 0x7FF; }
    std::uint8_t Material() const { return static_cast<std::uint8_t>(boxWord & 0xF); }
    bool Blocking() const { return (boxWord & 0x8000) != 0; }
};

struct RoomSquares {
    std::uint16_t xCount = 0, zCount = 0;  // numXSectors, numZSectors
    std::vector<Square> squares;           // square (i, j) at i * zCount + j, for those the file holds
};

// A trigger entry as it stands on one square (squares may share a list).
struct TriggerPlace {
    std::uint32_t room = 0;
    std::uint16_t x = 0, z = 0;
    std::uint32_t entry = 0;  // in HiddenData::entries
};

struct Position {
    std::int32_t x = 0, y = 0, z = 0;
};

struct Camera {
    Position position;
    std::int16_t room = 0;  // a sink's strength
    std::uint16_t flags = 0;
    bool roomExists = false;
    bool sink = false;  // some trigger names it with a "current" action
};

struct FlybyCamera {
    std::uint32_t index = 0;  // in the level's flyby cameras
    Position position, target;
    std::uint8_t sequence = 0, order = 0;  // `order`: the stored index within the sequence
    std::uint16_t fov = 0;
    std::int16_t roll = 0;
    std::uint16_t timer = 0, speed = 0, flags = 0;
    std::int32_t room = 0;
    bool roomExists = false;
};

struct FlybySequence {
    std::uint8_t sequence = 0;
    std::vector<FlybyCamera> cameras;  // by their stored index, ties in file order
};

struct SoundSource {
    Position position;
    std::uint16_t sound = 0;  // into the sound map
    std::uint16_t flags = 0;
    std::int32_t soundDetail = -1;  // the sound details entry it plays, -1 when the map names none
};

struct AiObject {
    std::int16_t type = 0;
    std::int16_t room = 0;
    bool roomExists = false;
    Position position;
    std::int16_t parameter = 0;
    std::uint16_t flags = 0;
    std::int32_t angle = 0;
};

struct RoomLight {
    std::uint32_t room = 0;
    Position position;
    std::array<std::uint8_t, 3> colour{};
    std::uint8_t type = 0;  // 0 sun, 1 point, 2 spot, 3 shadow, 4 fog bulb
    std::uint8_t intensity = 0;
    float in = 0, out = 0, length = 0, cutoff = 0;
    std::array<float, 3> direction{};
};

struct RoomSprite {
    std::uint32_t room = 0;
    std::int16_t vertex = 0;
    std::int16_t spriteTexture = 0;
    bool vertexExists = false, textureExists = false;
    Position position;  // the vertex's, when it exists
};

// An item whose type is a sprite sequence's object id.
struct SpriteItem {
    std::uint32_t item = 0;
    std::uint32_t sequence = 0;      // in the level's sprite sequences
    std::int16_t spriteTexture = 0;  // the sequence's first
    bool textureExists = false;
};

// Object textures that take each other's place in turn.
using AnimatedTextureGroup = std::vector<std::uint16_t>;

// A room's three trailing bytes.
struct RoomTail {
    std::uint8_t waterScheme = 0, reverb = 0;
    std::uint8_t alternateGroup = 0;  // our best knowledge of the order of the bytes
};

struct HiddenData {
    std::vector<RoomSquares> rooms;         // one per room
    std::vector<RoomTail> tails;            // one per room
    std::vector<std::uint16_t> floorWords;  // the level's floor data, as stored
    std::vector<FloorEntry> entries;
    std::vector<TriggerAction> actions;
    std::vector<TriggerPlace> triggers;  // in room, then square order
    std::vector<Camera> cameras;         // one per camera of the level
    std::vector<FlybySequence> flybys;   // by sequence number
    std::vector<SoundSource> soundSources;
    std::vector<AiObject> aiObjects;
    std::vector<RoomLight> lights;  // in room order
    std::vector<RoomSprite> roomSprites;
    std::vector<SpriteItem> spriteItems;
    std::vector<AnimatedTextureGroup> animatedTextures;
};

}  // namespace world
