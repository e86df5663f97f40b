// A level whose squares hold one of each floor-data function, trigger kind
// and trigger action, with cameras (one a sink), flyby sequences, sound
// sources, an AI object, lights of every type, a room sprite, an item
// drawn as a sprite and animated texture groups. Shared by the world's
// tests and the program's (--list).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hidden_records.h"
#include "level_records.h"

namespace hidden_level {

struct ExpectedAction {
    std::uint8_t action = 0;
    std::uint16_t parameter = 0;
    bool hasTiming = false;
    std::uint8_t timer = 0;
    bool once = false;
};

// One square of room 0 and the single entry its list holds.
struct EntryCase {
    const char* label = "";
    std::vector<std::uint16_t> words;  // the entry, its header marked last
    std::uint8_t function = 0;
    std::uint8_t subFunction = 0;
    // What the entry decodes to; the fields its function does not use stay 0.
    std::int32_t room = -1;
    std::int8_t slopeX = 0, slopeZ = 0;
    std::array<std::int8_t, 2> triangleHeights{};
    std::array<std::uint8_t, 4> cornerHeights{};
    std::uint8_t diagonal = 0;
    std::uint8_t timer = 0;
    bool once = false;
    std::uint8_t mask = 0;
    std::vector<ExpectedAction> actions;
    // The entry as --list squares prints it.
    std::string json;
};

const std::vector<EntryCase>& EntryCases();

// Room 0: kXSquares x kZSquares squares at origin (0, 0); case k of
// EntryCases on square (k / kZSquares, k % kZSquares); the rest have no
// list. Square (0, 0) also has rooms below (1) and above (2), box 5,
// material 3, blocking; square (0, 1) is a wall.
// Rooms 1 and 2: 2 x 2 squares, no lists.
inline constexpr int kXSquares = 7, kZSquares = 6;
inline constexpr int kRooms = 3;
inline constexpr int kItems = 3;         // item 2 is drawn as a sprite
inline constexpr int kCameras = 3;       // camera 2 is a sink
inline constexpr int kSinkStrength = 2;  // stored in the sink's room, which names a room too
inline constexpr std::int16_t kSpriteObject = 300;
// Floor data word where case k's entry starts.
std::uint32_t CaseStart(std::size_t k);

const std::vector<level_writer::CameraRecord>& Cameras();
// Flyby cameras as stored: sequence 0's out of order, sequence 3 alone.
const std::vector<level_writer::FlybyCameraRecord>& FlybyCameras();
const std::vector<level_writer::SoundSourceRecord>& SoundSources();
const std::vector<level_writer::AiObjectRecord>& AiObjects();
// Room 0's lights, one of each type.
const std::vector<level_writer::LightRecord>& Lights();
const std::vector<std::vector<std::uint16_t>>& AnimatedTextureGroups();
// Room 0's vertex of its one sprite, relative to the room's origin, and
// the room's trailing bytes.
inline constexpr std::int16_t kSpriteVertexX = 512, kSpriteVertexY = -256, kSpriteVertexZ = 1536;
inline constexpr std::uint8_t kRoom0Tail[3] = {4, 5, 6};

level_writer::Level Description();

}  // namespace hidden_level
