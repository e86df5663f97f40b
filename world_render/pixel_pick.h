// What a picture of the level view shows at one of its pixels: the ray
// through the pixel's centre, from the near plane on (nearer surfaces are
// cut away in the picture), met against the world as the view draws it:
// the rooms, static meshes and items the layout holds, those the view
// state shows, items where the view state poses them (an item without a
// pose at its marker), sprites as quads facing the camera, and with the
// pages the clear texels of alpha-tested faces and of sprites seen
// through. The window's clicks and --pick both ask here.
#pragma once

#include <optional>
#include <vector>

#include "view_camera.h"
#include "view_state.h"
#include "world/page_set.h"
#include "world/world.h"
#include "world/world_query.h"
#include "world_layout.h"

namespace world_render {

// What a ray may meet in a picture of `world` laid out as `layout` and
// shown as `state` says; asked once while they stay, for every pixel.
// With `seen` (by room: the rooms the frame may show, as
// WorldRenderer::RoomsSeen or RoomVisibility::Walk give them), only those
// rooms are met, with their static meshes and items and the placements
// that reach out of their own room's box (as the frame draws them).
world::RayTargets PickTargets(const world::World& world, const WorldLayout& layout, const ViewState& state,
                              const std::vector<bool>* seen = nullptr);

// Pixel (x, y) of a width x height picture, (0, 0) at the top left.
std::optional<world::RayHit> PickPixel(const world::World& world, const world::PageSet* pages,
                                       const world::RayTargets& targets, const ViewCamera& camera, int width,
                                       int height, int x, int y);

}  // namespace world_render
