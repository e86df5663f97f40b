// Lines in file coordinates drawn over a headless picture, in software, as
// the level view draws its overlay over the window: projected by the
// picture's camera, clipped at the near plane and the picture's edges, with
// no depth test, each group in its colour and width.
#pragma once

#include <vector>

#include "level_view/highlight_overlay.h"
#include "world_render/headless_world_view.h"
#include "world_render/view_camera.h"

namespace command_line {

void DrawLinesOver(world_render::WorldPicture& picture, const world_render::ViewCamera& camera,
                   const std::vector<level_view::OutlineGroup>& groups);

}  // namespace command_line
