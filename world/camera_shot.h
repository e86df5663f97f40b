// What a camera of the level sees: where it stands, where it looks, how
// wide and how turned about its line of sight. A fixed camera's shot comes
// from camera_aim.h, a flyby's from flyby_path.h; the level view and the
// videos draw through it.
//
// How a flyby camera's `fov`, `roll` and `speed` are read is our best
// knowledge: the raw values stay beside them wherever they are shown.
#pragma once

#include <cstdint>

#include "affine.h"
#include "base/angles.h"

namespace world {

inline constexpr float kDefaultShotFov = base::DegreesToRadians(60.0f);
// The fields of view a stored value is taken for; others give the default.
inline constexpr float kNarrowestShotFov = base::DegreesToRadians(5.0f);
inline constexpr float kWidestShotFov = base::DegreesToRadians(160.0f);

struct CameraShot {
    Vec3 eye, target;
    float fovY = kDefaultShotFov;  // the picture's height, radians
    // Radians: positive leans the camera's up toward its right, so that
    // the level seems turned the other way in the picture.
    float roll = 0;
};

// A flyby camera's `fov`, in the units of every angle of the level (65536
// a turn), as the picture's height; the default outside
// kNarrowestShotFov..kWidestShotFov (0 among them).
float FlybyFieldOfView(std::uint16_t fov);
// A flyby camera's `roll`, 65536 a turn.
float FlybyRoll(std::int16_t roll);
// A flyby camera's `speed`, as file units travelled a tick (30 ticks a
// second); 0 is taken as 1 so that every path ends.
double FlybyUnitsPerSecond(std::uint16_t speed);

}  // namespace world
