// Reading the level record's raw elements: little-endian fields at byte
// offsets, and how many elements of an array really exist.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "level/level_array.h"

namespace world_reading {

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

// Elements that both the count claims and the array holds. An array never
// allocated, or a count of zero or less, holds none.
template <class T, class Count>
std::size_t Held(const LevelArray<T>& array, Count count) {
    if (array.data() == nullptr || count <= 0) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(count), array.size());
}

}  // namespace world_reading
