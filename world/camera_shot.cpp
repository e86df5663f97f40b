/*
 * Turns a flyby camera's raw fov, roll and speed fields into radians and units per second.
 */
#include "camera_shot.h"

#include <algorithm>

namespace world {

namespace {

constexpr double kTicksPerSecond = 30.0;

}  // namespace

float FlybyFieldOfView(std::uint16_t fov) {
    const float radians = AngleRadians(fov, 65536);
    return radians >= kNarrowestShotFov && radians <= kWidestShotFov ? radians : kDefaultShotFov;
}

float FlybyRoll(std::int16_t roll) {
    return static_cast<float>(roll) * (2.0f * base::kPi / 65536.0f);
}

// A speed of 10 gives 300 units a second; a speed of 0 is raised to 1 and gives 30.
double FlybyUnitsPerSecond(std::uint16_t speed) {
    return std::max<double>(speed, 1.0) * kTicksPerSecond;
}

}  // namespace world
