// A level of three rooms for the lists of rooms, items and statics: room 0
// opens into rooms 1 (through two portals), 2 and 9 (which does not exist)
// and holds a static of a known mesh and one of an unknown id; room 1 is
// under water with room 2 as its alternate; items stand in each room, one
// in room 7 (which does not exist), one of a type without moveable.
// Shared by the world's tests and the program's (--list).
#pragma once

#include <cstdint>
#include <vector>

#include "level_records.h"
#include "level_writer.h"

namespace listed_level {

inline constexpr std::size_t kRooms = 3;
inline constexpr std::uint16_t kMissingRoom = 9;     // a portal of room 0 opens into it
inline constexpr std::int16_t kItemMissingRoom = 7;  // item 2 stands in it
inline constexpr std::uint32_t kKnownMeshId = 50, kUnknownMeshId = 99;
inline constexpr std::uint32_t kMoveableObject = 7, kLoneType = 8;
inline constexpr std::uint16_t kRoom1Flags = 0x0001 | 0x0020;  // under water, and a bit kept as stored
inline constexpr std::uint8_t kRoom1Group = 3;
inline constexpr std::size_t kRoom0Lights = 2;
inline constexpr std::uint16_t kRoom0XSectors = 4, kRoom0ZSectors = 3;

// The rooms as written (origins, y ranges, geometry, portals, statics).
const std::vector<level_writer::RoomGeometry>& Rooms();
// The items as written.
const std::vector<level_writer::Item>& Items();

level_writer::Level Description();

}  // namespace listed_level
