// Angles as the views and the level's records use them.
#pragma once

#include <numbers>

namespace base {

inline constexpr float kPi = std::numbers::pi_v<float>;

inline constexpr float DegreesToRadians(float degrees) {
    return degrees * (kPi / 180.0f);
}

inline constexpr float RadiansToDegrees(float radians) {
    return radians * (180.0f / kPi);
}

}  // namespace base
