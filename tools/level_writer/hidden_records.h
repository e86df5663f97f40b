#pragma once
// Typed records for what a level holds beyond its geometry: squares and
// their floor-data words, cameras, flyby cameras, sound sources, AI
// objects, room lights, room sprites, sprite textures and sequences,
// animated texture groups. Encoded into the writer's raw fields, which a
// test may still damage afterwards.
#include <array>
#include <cstdint>
#include <vector>

#include "level_writer.h"

namespace level_writer {

inline constexpr std::uint8_t kNoRoomByte = 255;
inline constexpr std::uint16_t kNoBox = 0x7FF0;  // box 0x7FF, material 0

struct Sector {
    std::uint16_t floorDataIndex = 0;
    std::uint16_t box = kNoBox;
    std::uint8_t roomBelow = kNoRoomByte;
    std::int8_t floor = 0;  // steps of 256 units, y down; -127: wall
    std::uint8_t roomAbove = kNoRoomByte;
    std::int8_t ceiling = -4;
};
// A room's sectors, column by column (entry i * numZSectors + j).
std::vector<std::uint8_t> Sectors(const std::vector<Sector>& sectors);

// Floor-data words.
constexpr std::uint16_t FloorHeader(unsigned function, unsigned subFunction, bool last) {
    return static_cast<std::uint16_t>((function & 31u) | (subFunction & 127u) << 8 | (last ? 0x8000u : 0u));
}
// A split floor or ceiling's header: two int5 heights in place of a sub-function.
constexpr std::uint16_t SplitHeader(unsigned function, int height0, int height1, bool last) {
    return static_cast<std::uint16_t>((function & 31u) | (static_cast<unsigned>(height0) & 31u) << 5 |
                                      (static_cast<unsigned>(height1) & 31u) << 10 | (last ? 0x8000u : 0u));
}
constexpr std::uint16_t TriggerSetup(unsigned timer, bool once, unsigned mask) {
    return static_cast<std::uint16_t>((timer & 0xFFu) | (once ? 0x100u : 0u) | (mask & 31u) << 9);
}
constexpr std::uint16_t ActionWord(unsigned action, unsigned parameter, bool last) {
    return static_cast<std::uint16_t>((parameter & 0x3FFu) | (action & 31u) << 10 | (last ? 0x8000u : 0u));
}
// The word after a camera or flyby action.
constexpr std::uint16_t TimingWord(unsigned seconds, bool once, bool last) {
    return static_cast<std::uint16_t>((seconds & 0xFFu) | (once ? 0x100u : 0u) | (last ? 0x8000u : 0u));
}
Counted FloorData(const std::vector<std::uint16_t>& words);

struct Point {
    std::int32_t x = 0, y = 0, z = 0;
};

struct CameraRecord {
    Point position;
    std::int16_t room = 0;
    std::uint16_t flags = 0;
};
Counted Cameras(const std::vector<CameraRecord>& cameras);

struct FlybyCameraRecord {
    Point position, target;
    std::uint8_t sequence = 0, index = 0;
    std::uint16_t fov = 0;
    std::int16_t roll = 0;
    std::uint16_t timer = 0, speed = 0, flags = 0;
    std::int32_t room = 0;
};
Counted FlybyCameras(const std::vector<FlybyCameraRecord>& cameras);

struct SoundSourceRecord {
    Point position;
    std::uint16_t sound = 0;
    std::uint16_t flags = 0;
};
Counted SoundSources(const std::vector<SoundSourceRecord>& sources);

struct AiObjectRecord {
    std::int16_t type = 0, room = 0;
    Point position;
    std::int16_t parameter = 0;
    std::uint16_t flags = 0;
    std::int32_t angle = 0;
};
Counted AiObjects(const std::vector<AiObjectRecord>& objects);

struct LightRecord {
    Point position;
    std::array<std::uint8_t, 3> colour{};
    std::uint8_t type = 1;
    std::uint8_t intensity = 0;
    float in = 0, out = 0, length = 0, cutoff = 0;
    std::array<float, 3> direction{};
};
Counted Lights(const std::vector<LightRecord>& lights);

struct RoomSpriteRecord {
    std::int16_t vertex = 0, texture = 0;
};
Counted RoomSprites(const std::vector<RoomSpriteRecord>& sprites);

struct SpriteTextureRecord {
    std::uint16_t page = 0;
    std::uint8_t x = 0, y = 0;
    std::uint16_t width = 0, height = 0;  // in 1/256 pixel
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
};
Counted SpriteTextures(const std::vector<SpriteTextureRecord>& textures);

struct SpriteSequenceRecord {
    std::int32_t objectId = 0;
    std::int16_t count = 0;  // sprites in it (written negated)
    std::int16_t first = 0;
};
Counted SpriteSequences(const std::vector<SpriteSequenceRecord>& sequences);

// The number of groups, then each group's n and its n + 1 textures.
Counted AnimatedTextures(const std::vector<std::vector<std::uint16_t>>& groups);

}  // namespace level_writer
