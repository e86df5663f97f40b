// Which faces use which object textures, and which object textures cover a
// texel of a page: what a page browser names under the pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world.h"

namespace world {

// By object texture (World::textures' indices): the room faces and the
// faces of decoded meshes that name it.
std::vector<std::size_t> FacesByTexture(const World& world);

// The object textures of `textures` (World::textures) on page `page` whose
// region (the box of their corners) holds texel (x, y), in index order.
std::vector<std::uint32_t> TexturesAt(const std::vector<FaceTexture>& textures, std::uint16_t page, int x, int y);

}  // namespace world
