// Where each field lies in the level's raw records of items and of the
// static meshes placed in rooms: the byte offsets our level writer writes
// (the reader's own description is records/record_types.h, so that a test
// catches the two disagreeing). All fields are little-endian.
#pragma once

#include <cstddef>

namespace item_record {
inline constexpr std::size_t kType = 0;        // int16: the objectId of its moveable
inline constexpr std::size_t kRoom = 2;        // int16
inline constexpr std::size_t kX = 4;           // int32, absolute file units
inline constexpr std::size_t kY = 8;           // int32
inline constexpr std::size_t kZ = 12;          // int32
inline constexpr std::size_t kAngle = 16;      // int16 about Y, 65536 a turn
inline constexpr std::size_t kLight = 18;      // int16, -1 for none
inline constexpr std::size_t kParameter = 20;  // int16, the object code word
inline constexpr std::size_t kFlags = 22;      // uint16; bits 9-13 the activation mask
inline constexpr std::size_t kBytes = 24;
}  // namespace item_record

namespace static_record {
inline constexpr std::size_t kX = 0;          // int32, absolute file units
inline constexpr std::size_t kY = 4;          // int32
inline constexpr std::size_t kZ = 8;          // int32
inline constexpr std::size_t kRotation = 12;  // uint16 about Y, 65536 a turn
inline constexpr std::size_t kColour = 14;    // uint16, 15-bit light
inline constexpr std::size_t kUnused = 16;    // uint16
inline constexpr std::size_t kMeshId = 18;    // uint16: the id of a static mesh record
inline constexpr std::size_t kBytes = 20;
}  // namespace static_record
