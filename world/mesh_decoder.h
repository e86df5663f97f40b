// One mesh of the mesh list as the level view draws it: vertices, their
// normals or shades, and the faces that resolve.
#pragma once

#include <cstddef>

#include "face_textures.h"
#include "objects/tr_mesh.h"
#include "world.h"
#include "world_problems.h"

// Faces naming a missing vertex are left out and faces naming a missing
// object texture or page are untextured, quietly: the object model reports
// those for every mesh.
WorldMesh DecodeMesh(const trMesh& mesh, std::size_t position, const FaceTextures& textures, WorldProblems& problems);
