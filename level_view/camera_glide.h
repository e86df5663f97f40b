// The camera's smooth move to a new view (going to a list entry or a
// link): focus, distance, turn and tilt eased together, the turn the short
// way round, so the user sees where the new view lies from the old.
#pragma once

#include "world_render/view_camera.h"

namespace level_view {

inline constexpr double kGlideSeconds = 0.35;

// The camera at `t` (0 to 1, clamped) of the way from `from` to `to`.
world_render::ViewCamera GlideCamera(const world_render::ViewCamera& from, const world_render::ViewCamera& to, float t);

}  // namespace level_view
