// A moveable's mesh tree read from the level: how each mesh after the
// first hangs off its parent.
#pragma once

#include <cstddef>
#include <vector>

#include "level/tr_level.h"
#include "skeleton_pose.h"
#include "world_problems.h"

namespace world {

// The groups of moveable `moveable`'s `meshCount` meshes that lie whole
// inside the mesh tree array; the first that does not is reported and the
// meshes from it on hang off the mesh before (PoseMeshes).
std::vector<MeshTreeLink> ReadMeshTreeLinks(const trLevel& level, std::size_t moveable, std::size_t meshCount,
                                            WorldProblems& problems);

}  // namespace world
