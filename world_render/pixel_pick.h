// What a picture of the level view shows at one of its pixels: the ray
// through the pixel's centre, from the near plane on (nearer surfaces are
// cut away in the picture), met against the world as the view draws it.
#pragma once

#include <optional>

#include "view_camera.h"
#include "world/page_set.h"
#include "world/world.h"
#include "world/world_query.h"

namespace world_render {

// Pixel (x, y) of a width x height picture, (0, 0) at the top left. With
// `pages`, the clear texels of alpha-tested faces are seen through.
std::optional<world::RayHit> PickPixel(const world::World& world, const world::PageSet* pages, const ViewCamera& camera,
                                       int width, int height, int x, int y, bool alternateState);

}  // namespace world_render
