// The level's items: each is drawn as the moveable whose objectId is its
// type, posed at rest, at the item's position and angle, or as a marker.
#pragma once

#include "records/level_records.h"
#include "mesh_block.h"
#include "world.h"
#include "world_problems.h"

namespace world {

// Adds to world.items every item whose room exists, and to world.poses the
// poses they use.
void PlaceItems(const records::LevelRecords& level, const MeshBlock& meshes, World& world, WorldProblems& problems);

}  // namespace world
