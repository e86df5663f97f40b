// One mesh of the level's mesh data block as the level view draws it:
// vertices, their normals or shades, and the faces that resolve.
#pragma once

#include <cstddef>
#include <cstdint>

#include "face_textures.h"
#include "level/mesh_record.h"
#include "world.h"
#include "world_problems.h"

namespace world {

// Faces naming a missing vertex are left out and faces naming a missing
// object texture or page are untextured; each is reported. `block` holds
// the record's arrays.
WorldMesh DecodeMesh(const std::uint8_t* block, const MeshRecord& record, std::size_t position,
                     const FaceTextures& textures, WorldProblems& problems);

// False, reported, when the mesh has normals or shades for fewer than its
// vertices (it is then drawn unlit): the check DecodeMesh makes of a mesh
// beyond its faces.
bool CheckMeshLighting(const MeshRecord& record, std::size_t position, WorldProblems& problems);

}  // namespace world
