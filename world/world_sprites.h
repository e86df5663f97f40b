// The sprites and animated texture groups of the world (world.h): what the
// level's raw sprite and animation arrays hold, kept only where it can be
// drawn.
#pragma once

#include "level/tr_level.h"
#include "records/level_records.h"
#include "world.h"
#include "world_problems.h"

namespace world {

// Fills world.sprites from the rooms' sprites and, when `withItems`, from
// the items of world.items whose type is a sprite sequence. A sprite whose
// vertex, texture or page does not exist is left out (and reported);
// sprites past kMostPlacements are left out with one problem.
void PlaceSprites(const records::LevelRecords& level, World& world, WorldProblems& problems, bool withItems);

// Fills world.animatedTextures: the groups, each keeping the members that
// index world.textures; a group left with fewer than two is dropped.
void ListAnimatedTextures(const trLevel& level, World& world, WorldProblems& problems);

}  // namespace world
