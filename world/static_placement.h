// The static meshes placed in the rooms: each room static names a static
// mesh by its id, whose mesh is drawn at the static's position and angle.
#pragma once

#include "records/level_records.h"
#include "mesh_block.h"
#include "world.h"
#include "world_problems.h"

namespace world {

// Adds a placement to world.statics for every static of the decoded rooms
// whose static mesh and mesh exist.
void PlaceStatics(const records::LevelRecords& level, const MeshBlock& meshes, World& world, WorldProblems& problems);

}  // namespace world
