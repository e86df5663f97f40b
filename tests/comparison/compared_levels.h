// A small level to compare with copies of itself changed in one known way
// each, for the comparison's tests and the program's (--compare, --text).
// Room 0: a 4 x 4 grid at the origin, its floor at y 0, two lights, two
// statics of id 50; square (1, 2) holds a trigger that activates item 3,
// square (2, 2) a pad trigger that shows camera 0 for 2 s. Room 1: a 2 x 2
// grid at x 8192, one light. Items 0 to 4 are of type 7 (the moveable),
// standing in a row across room 0; item 5, of type 9 (no moveable), in
// room 1. Two pages at both depths, three meshes (the moveable's two, the
// static mesh's one), two cameras, a flyby sequence of two cameras, a sound
// source, an AI object and three sound samples.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/tr_level.h"
#include "level_records.h"
#include "level_writer.h"

namespace compared_levels {

inline constexpr std::int16_t kFigureType = 7, kLoneType = 9;
inline constexpr std::uint32_t kStaticId = 50;
inline constexpr int kItems = 6;
inline constexpr int kTriggeredItem = 3;
inline constexpr int kTriggerX = 1, kTriggerZ = 2;  // room 0's square holding the item trigger
inline constexpr int kPages = 2;
inline constexpr int kSamples = 3;

level_writer::Level Base();
// Item `index` of the base as written.
level_writer::Item BaseItem(int index);
// The floor data of the base with the item trigger naming `item`.
level_writer::Counted FloorData(int triggeredItem);
// Puts the sample block of `samples` (each its bytes) into `level`.
void SetSamples(level_writer::Level& level, const std::vector<std::vector<std::uint8_t>>& samples);
std::vector<std::vector<std::uint8_t>> BaseSamples();

// The level written and read back; throws when it cannot be read.
std::unique_ptr<trLevel> Read(const level_writer::Level& level);

}  // namespace compared_levels
