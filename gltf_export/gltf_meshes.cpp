#include "gltf_meshes.h"

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "gltf_axes.h"
#include "world/colour15.h"

namespace gltf_export {

namespace {

// One primitive being built: its vertices, each a vertex of the owner at
// one page position, and its triangles.
struct Primitive {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::array<float, 4>> colours;
    std::vector<std::uint32_t> indices;
    std::unordered_map<std::uint32_t, std::uint32_t> vertexOf;  // (owner vertex, page x, page y) -> vertex
};

}  // namespace

int AddGltfMesh(tinygltf::Model& model, GltfBuffer& buffer, GltfMaterials& materials, const world::World& world,
                const std::string& name, const std::vector<world::WorldFace>& faces,
                const std::vector<world::Vec3>& positions, const std::vector<std::uint16_t>* lights) {
    if (faces.empty()) return -1;
    std::map<int, Primitive> primitives;  // by material, in the order of their numbers
    for (const world::WorldFace& face : faces) {
        const world::FaceTexture& texture = world::TextureOf(world, face);
        const int material = materials.MaterialOf(texture, face.doubleSided);
        Primitive& primitive = primitives[material];
        const auto corner = [&](int k) {
            const std::uint16_t vertex = face.corners[k];
            const world::PagePixel uv = texture.uv[k];
            const std::uint32_t key = std::uint32_t{vertex} << 16 | std::uint32_t{uv.x} << 8 | uv.y;
            const auto [at, added] =
                primitive.vertexOf.emplace(key, static_cast<std::uint32_t>(primitive.positions.size()));
            if (added) {
                primitive.positions.push_back(GltfPoint(positions[vertex]));
                primitive.uvs.push_back({uv.x / 255.0f, uv.y / 255.0f});
                if (lights != nullptr) {
                    const world::Rgb light = world::Colour15((*lights)[vertex]);
                    primitive.colours.push_back({light.r, light.g, light.b, 1.0f});
                }
            }
            return at->second;
        };
        // Corners run the other way in glTF: (0, 1, 3) and (1, 2, 3) become
        // (3, 1, 0) and (3, 2, 1).
        if (face.cornerCount == 4) {
            for (const int k : {3, 1, 0, 3, 2, 1}) primitive.indices.push_back(corner(k));
        } else {
            for (const int k : {2, 1, 0}) primitive.indices.push_back(corner(k));
        }
    }

    tinygltf::Mesh mesh;
    mesh.name = name;
    for (auto& [material, built] : primitives) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        if (material >= 0) primitive.material = material;
        primitive.attributes["POSITION"] = buffer.AddVec3(built.positions, true, TINYGLTF_TARGET_ARRAY_BUFFER);
        primitive.attributes["TEXCOORD_0"] = buffer.AddVec2(built.uvs, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (!built.colours.empty())
            primitive.attributes["COLOR_0"] = buffer.AddVec4(built.colours, TINYGLTF_TARGET_ARRAY_BUFFER);
        primitive.indices = buffer.AddIndices(built.indices);
        mesh.primitives.push_back(std::move(primitive));
    }
    model.meshes.push_back(std::move(mesh));
    return static_cast<int>(model.meshes.size() - 1);
}

}  // namespace gltf_export
