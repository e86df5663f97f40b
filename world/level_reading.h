// How many elements of one of the level record's arrays really exist. The
// raw elements themselves are read as typed records (records/).
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/level_array.h"

namespace world {

namespace reading {

// Elements that both the count claims and the array holds; a signed count
// of zero or less (a room's) claims none.
template <class T, class Count>
std::size_t Held(const LevelArray<T>& array, Count count) {
    return count <= 0 ? 0 : HeldCount(array, static_cast<std::uint64_t>(count));
}

}  // namespace reading

}  // namespace world
