// The level's sprites as the level view draws them: a record each for the
// sprite drawer, with its draw group (for what is shown) and the sphere
// about its quad (for the bound on a frame's work).
#pragma once

#include <cstdint>
#include <vector>

#include "buffer_records.h"
#include "face_work.h"
#include "world/world.h"

namespace world_render {

struct PlacedSprite {
    SpriteRecord record{};
    std::uint32_t sprite = 0;  // in World::sprites
    std::uint32_t group = 0;   // its room's faces, or its room's items for an item's sprite
    FaceSphere sphere;
};

// Sprites whose page no layer holds (`layerOf`, by page) are left out:
// their page was past the limit, which is reported with the pages.
std::vector<PlacedSprite> PlanSprites(const world::World& world, const std::vector<std::uint32_t>& layerOf);

}  // namespace world_render
