// Reading the level record's raw elements: little-endian fields at byte
// offsets, and how many elements of an array really exist.
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/level_array.h"

namespace world {

namespace reading {

inline std::uint16_t U16(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
inline std::int16_t S16(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::int16_t>(U16(bytes, at));
}
inline std::int32_t S32(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(U16(bytes, at)) |
                                     static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16);
}

// Elements that both the count claims and the array holds; a signed count
// of zero or less (a room's) claims none.
template <class T, class Count>
std::size_t Held(const LevelArray<T>& array, Count count) {
    return count <= 0 ? 0 : HeldCount(array, static_cast<std::uint64_t>(count));
}

}  // namespace reading

}  // namespace world
