// A level of known placements for the questions asked of a world and for
// the renderer's placements: one room with a floor 4096 square facing up,
// a static mesh and an item of a two-part moveable, each part a plate 200
// square facing up.
#pragma once

#include "level_records.h"
#include "level_writer.h"

namespace placed_level {

inline constexpr float kStaticX = 1024, kStaticZ = 1024;
inline constexpr float kItemX = 3072, kItemZ = 3072;
// The plates lie this far above their mesh's origin; the item's second
// part stands this far above its first.
inline constexpr float kPlateHeight = 100;
inline constexpr float kPartRise = 500;
inline constexpr float kPlateHalf = 100;

// Item 0 stands in room 0 with the given stored fields.
inline constexpr std::int16_t kItemLight = 4000, kItemParameter = -3;
inline constexpr std::uint16_t kItemFlags = 0x3E00 | 0x0100, kItemAngle = 16384;

level_writer::Level Description();

}  // namespace placed_level
