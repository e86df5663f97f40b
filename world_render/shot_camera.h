// The view's camera at a camera of the level: its shot (world/camera_shot.h)
// as the renderer draws it.
#pragma once

#include "view_camera.h"
#include "world/camera_shot.h"

namespace world_render {

// At the shot's eye looking at its target, with its field of view and
// roll; a shot whose target is its eye looks along +z.
ViewCamera ShotCamera(const world::CameraShot& shot);

}  // namespace world_render
