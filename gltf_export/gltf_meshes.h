// A room's or a mesh's faces as a glTF mesh: one primitive per material,
// each corner a vertex with its position and page coordinates (and a
// room's light), shared by the faces that meet there with the same page
// coordinates. Rectangles become two triangles.
#pragma once

#include <tiny_gltf.h>

#include <string>
#include <vector>

#include "gltf_buffer.h"
#include "gltf_materials.h"
#include "world/world.h"

namespace gltf_export {

// The index of the new mesh, or -1 when there is no face to hold (nothing
// is added then). `lights` (one per vertex, room vertices' colours) may be
// null.
int AddGltfMesh(tinygltf::Model& model, GltfBuffer& buffer, GltfMaterials& materials, const world::World& world,
                const std::string& name, const std::vector<world::WorldFace>& faces,
                const std::vector<world::Vec3>& positions, const std::vector<std::uint16_t>* lights);

}  // namespace gltf_export
