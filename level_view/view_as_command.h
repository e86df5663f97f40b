// The command line that draws what the level view shows: View > Copy view
// as command puts it on the clipboard, so a view found in the window can
// be drawn again headless, shared or scripted.
#pragma once

#include <string>

#include "world_render/view_camera.h"

namespace level_view {

// "tr4scope --view 'FILE' --level --eye X,Y,Z --target X,Y,Z --fov F
// --size WxH --out view.png": the level's path quoted for a POSIX shell,
// the camera in file units to a hundredth.
std::string ViewAsCommand(const std::string& levelPath, const world_render::ViewCamera& camera, int width, int height);

// "x, y, z" of base::ShortNumber.
std::string PointText(const world::Vec3& point);

}  // namespace level_view
