// Sprites: those standing at room vertices, and items whose type is a
// sprite sequence, drawn as its first sprite.
#pragma once

#include <vector>

#include "hidden_data.h"
#include "records/level_records.h"
#include "world_problems.h"

namespace world {

std::vector<RoomSprite> DecodeRoomSprites(const records::LevelRecords& level, WorldProblems& problems);
std::vector<SpriteItem> DecodeSpriteItems(const records::LevelRecords& level, WorldProblems& problems);

}  // namespace world
