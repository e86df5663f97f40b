// A room's grid in file units: the side of its squares, and the step in
// which their floor and ceiling heights are stored.
#pragma once

#include <cstdint>

namespace world {

inline constexpr std::int32_t kSquareUnits = 1024;
inline constexpr std::int32_t kHeightStepUnits = 256;

}  // namespace world
