#include "camera_glide.h"

#include <algorithm>
#include <cmath>

namespace level_view {

namespace {

constexpr float kPi = 3.14159265358979f;

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

world_render::ViewCamera GlideCamera(const world_render::ViewCamera& from, const world_render::ViewCamera& to,
                                     float t) {
    if (!(t > 0)) return from;
    if (t >= 1) return to;
    // Eased in and out: the move starts and ends at rest.
    const float s = t * t * (3 - 2 * t);
    world_render::ViewCamera camera = to;
    camera.focus = from.focus + (to.focus - from.focus) * s;
    // Distances ease by their ratio, so a long zoom does not rush its end.
    camera.distance = from.distance > 0 && to.distance > 0 ? from.distance * std::pow(to.distance / from.distance, s)
                                                           : Mix(from.distance, to.distance, s);
    const float turn = std::remainder(to.yaw - from.yaw, 2 * kPi);
    camera.yaw = from.yaw + turn * s;
    camera.pitch = Mix(from.pitch, to.pitch, s);
    camera.fovY = Mix(from.fovY, to.fovY, s);
    return camera;
}

}  // namespace level_view
