/*
 * Turns a level's camera shot into a view camera; when eye and target coincide it sits at the eye
 * with zero distance and default yaw and pitch, so it looks along +z.
 */
#include "shot_camera.h"

#include <optional>

namespace world_render {

ViewCamera ShotCamera(const world::CameraShot& shot) {
    std::optional<ViewCamera> camera = CameraLookingAt(shot.eye, shot.target, shot.fovY);
    if (!camera) {
        camera = ViewCamera{};
        camera->focus = shot.eye;
        camera->distance = 0.0f;
        camera->fovY = shot.fovY;
    }
    camera->roll = shot.roll;
    return *camera;
}

}  // namespace world_render
