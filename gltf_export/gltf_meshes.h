// Rooms' and meshes' faces as glTF meshes: one set of vertices per mesh,
// each corner a vertex with its position and page coordinates (and a
// room's light), shared by the faces that meet there with the same page
// coordinates; one primitive per material, each its own list of
// triangles into that set. Rectangles become two triangles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gltf_buffer.h"
#include "gltf_materials.h"
#include "world/world.h"

namespace gltf_export {

using GltfPoint3 = std::array<float, 3>;
using GltfColour = std::array<std::uint8_t, 4>;

// The tables a gathering works in: which vertices each owner vertex became
// (a chain through the vertices made from it, each with its page
// position) and which group each draw key has. Stamped with the gathering,
// so that nothing is cleared between meshes; kept from one gathering to
// the next, one set for each thread that gathers.
class CornerTables {
private:
    friend class MeshCorners;
    // The head of an owner vertex's chain, and a link of it: each in one
    // place, as a lookup reads them together.
    struct ChainStart {
        std::uint32_t stamp = 0;
        std::uint32_t first = 0;  // valid where stamped
    };
    struct ChainLink {
        std::uint32_t next;
        std::uint16_t uv;
    };
    std::vector<ChainStart> chainStarts;     // by owner vertex
    std::vector<ChainLink> chainLinks;       // by vertex made
    std::vector<std::uint32_t> groupStamps;  // by draw key
    std::vector<std::uint32_t> groupOfKey;   // by draw key, valid where stamped
    std::uint32_t stamp = 0;
};

// One mesh's faces gathered into its vertices and triangles, the
// triangles grouped by the object texture and sidedness they are drawn
// with, before any material is made: gathering touches nothing shared, so
// several meshes gather at once. Its memory is kept from one mesh to the
// next.
class MeshCorners {
public:
    // The owner's vertices in glTF axes, and their colours (a room's
    // light; empty for none), filled by the caller before Gather.
    std::vector<GltfPoint3> ownerPoints;
    std::vector<GltfColour> ownerColours;

    // Gathers in `tables`, or in tables of its own.
    void Gather(const world::World& world, const std::vector<world::WorldFace>& faces, CornerTables& tables);
    void Gather(const world::World& world, const std::vector<world::WorldFace>& faces) {
        Gather(world, faces, ownTables_);
    }

    struct Group {
        std::size_t drawKey = 0;  // 2 x object texture (the textures' count for none), + 1 when double-sided
        std::vector<std::uint32_t> indices;
    };
    std::vector<GltfPoint3> positions;
    std::vector<std::array<std::uint16_t, 2>> uvs;
    std::vector<GltfColour> colours;
    // The first `groupCount` are this mesh's, in the order their faces
    // first come.
    std::vector<Group> groups;
    std::size_t groupCount = 0;

private:
    CornerTables ownTables_;  // empty unless used
};

// Makes the meshes of one export, one after another, from gathered
// corners, into the model's arrays.
class GltfMeshMaker {
public:
    GltfMeshMaker(ModelArrays& arrays, GltfBuffer& buffer, GltfMaterials& materials, const world::World& world);

    // The index of the new mesh, or -1 when `corners` holds no face
    // (nothing is added then).
    int Add(const std::string& name, const MeshCorners& corners);

private:
    int MaterialOf(std::size_t drawKey);

    static constexpr int kTriangles = 4;

    ModelArrays& arrays_;
    GltfBuffer& buffer_;
    GltfMaterials& materials_;
    const world::World& world_;
    struct MaterialGroup {
        int material;
        std::size_t group;
    };

    std::vector<int> materialOfKey_;  // by draw key; -1 until made
    std::vector<MaterialGroup> groupsByMaterial_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint16_t> shortIndices_;
};

}  // namespace gltf_export
