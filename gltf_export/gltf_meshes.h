// Rooms' and meshes' faces as glTF meshes: one set of vertices per mesh,
// each corner a vertex with its position and page coordinates (and a
// room's light), shared by the faces that meet there with the same page
// coordinates; one primitive per material, each its own list of
// triangles into that set. Rectangles become two triangles.
#pragma once

#include <tiny_gltf.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gltf_buffer.h"
#include "gltf_materials.h"
#include "world/world.h"

namespace gltf_export {

using GltfPoint3 = std::array<float, 3>;
using GltfColour = std::array<std::uint8_t, 4>;

// Makes the meshes of one export; its scratch memory is kept from one mesh
// to the next, so that a level's thousands of meshes cost no fresh pages.
class GltfMeshMaker {
public:
    GltfMeshMaker(tinygltf::Model& model, GltfBuffer& buffer, GltfMaterials& materials, const world::World& world);

    // The index of the new mesh, or -1 when there is no face to hold
    // (nothing is added then). `points` holds the owner's vertices in glTF
    // axes; `colours` (one per vertex, a room's light) may be null.
    int Add(const std::string& name, const std::vector<world::WorldFace>& faces, const std::vector<GltfPoint3>& points,
            const std::vector<GltfColour>* colours);

private:
    // Which vertex each (owner vertex, page position) became, for the mesh
    // being made: open addressing over flat arrays, each slot stamped with
    // the mesh it belongs to, so that nothing is cleared between meshes.
    class CornerTable {
    public:
        void Start(std::size_t corners);
        // The slot of `key`, and whether it was free (the caller fills it).
        std::uint32_t& Find(std::uint32_t key, bool* added);

    private:
        std::vector<std::uint64_t> keys_;  // the mesh's stamp above, the key below
        std::vector<std::uint32_t> values_;
        std::uint64_t stamp_ = 0;
    };

    int MaterialOf(const world::WorldFace& face);

    tinygltf::Model& model_;
    GltfBuffer& buffer_;
    GltfMaterials& materials_;
    const world::World& world_;
    std::vector<int> materialOfTexture_;  // by object texture and sidedness; -1 until made
    CornerTable table_;
    std::vector<GltfPoint3> positions_;
    std::vector<std::array<std::uint16_t, 2>> uvs_;
    std::vector<GltfColour> colours_;
    std::vector<std::vector<std::uint32_t>> indicesOfMaterial_;  // by material
    std::vector<int> usedMaterials_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint16_t> shortIndices_;
};

}  // namespace gltf_export
