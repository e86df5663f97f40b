// Sprites: those standing at room vertices, and items whose type is a
// sprite sequence, drawn as its first sprite.
#pragma once

#include <vector>

#include "hidden_data.h"
#include "level/tr_level.h"
#include "world_problems.h"

namespace world {

std::vector<RoomSprite> DecodeRoomSprites(const trLevel& level, std::size_t rooms, WorldProblems& problems);
std::vector<SpriteItem> DecodeSpriteItems(const trLevel& level, WorldProblems& problems);

}  // namespace world
