// Draws one object of a level built on an offscreen device as the viewer's
// 3D panel shows it after that object was selected and the camera set, and
// reads the picture back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line/object_arguments.h"
#include "objects/level_scene.h"
#include "objects/selected_object_frame.h"
#include "render/offscreen_device.h"

namespace command_line {

struct RenderedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
    // Polygons drawn, and left out because the object is too heavy to draw
    // in full within one frame's bound (render/frame_work_budget.h).
    std::size_t polygonsDrawn = 0;
    std::size_t polygonsLeftOut = 0;
};

// The object must exist in the scene, built on `device`. False with a
// reason in `error` when the picture cannot be presented or read back.
bool RenderObject(OffscreenDevice& device, LevelScene& scene, world::LevelPart::Kind kind, std::size_t index,
                  const CameraValues& camera, RenderedPicture* picture, std::string* error);

}  // namespace command_line
