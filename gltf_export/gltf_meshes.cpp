#include "gltf_meshes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "gltf_axes.h"
#include "world/colour15.h"

namespace gltf_export {

namespace {

// One primitive being built: its vertices, each a vertex of the owner at
// one page position, and its triangles. Page coordinates and light are
// stored as normalised integers: a page pixel x is exactly x * 257 of
// 65535, and a light is one of 32 steps (a quarter of the floats' bytes).
struct Primitive {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<std::uint16_t, 2>> uvs;
    std::vector<std::array<std::uint8_t, 4>> colours;
    std::vector<std::uint32_t> indices;
};

// Which vertex of which primitive each (material, owner vertex, page
// position) became: open addressing over flat arrays, so that the
// millions of corners of a level cost no allocation each.
class CornerTable {
public:
    void Reset(std::size_t corners) {
        std::size_t capacity = 16;
        while (capacity < 2 * corners) capacity *= 2;
        keys_.assign(capacity, kEmpty);
        values_.resize(capacity);
    }
    // The slot of `key`, and whether it was empty (the caller fills it).
    std::uint32_t& Find(std::uint64_t key, bool* added) {
        const std::size_t mask = keys_.size() - 1;
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (keys_[at] != kEmpty && keys_[at] != key) at = (at + 1) & mask;
        *added = keys_[at] == kEmpty;
        keys_[at] = key;
        return values_[at];
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> values_;
};

std::uint8_t ColourByte(float value) {
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

}  // namespace

int AddGltfMesh(tinygltf::Model& model, GltfBuffer& buffer, GltfMaterials& materials, const world::World& world,
                const std::string& name, const std::vector<world::WorldFace>& faces,
                const std::vector<world::Vec3>& positions, const std::vector<std::uint16_t>* lights) {
    if (faces.empty()) return -1;
    CornerTable table;
    table.Reset(faces.size() * 4);
    std::map<int, Primitive> primitives;  // by material, in the order of their numbers
    const world::FaceTexture* lastTexture = nullptr;
    bool lastDoubleSided = false;
    int material = -1;
    Primitive* primitive = nullptr;
    for (const world::WorldFace& face : faces) {
        const world::FaceTexture& texture = world::TextureOf(world, face);
        if (&texture != lastTexture || face.doubleSided != lastDoubleSided) {
            material = materials.MaterialOf(texture, face.doubleSided);
            primitive = &primitives[material];
            lastTexture = &texture;
            lastDoubleSided = face.doubleSided;
        }
        const auto corner = [&](int k) {
            const std::uint16_t vertex = face.corners[k];
            const world::PagePixel uv = texture.uv[k];
            const std::uint64_t key = std::uint64_t(static_cast<std::uint32_t>(material)) << 32 |
                                      std::uint32_t{vertex} << 16 | std::uint32_t{uv.x} << 8 | uv.y;
            bool added = false;
            std::uint32_t& index = table.Find(key, &added);
            if (added) {
                index = static_cast<std::uint32_t>(primitive->positions.size());
                primitive->positions.push_back(GltfPoint(positions[vertex]));
                primitive->uvs.push_back(
                    {static_cast<std::uint16_t>(uv.x * 257), static_cast<std::uint16_t>(uv.y * 257)});
                if (lights != nullptr) {
                    const world::Rgb light = world::Colour15((*lights)[vertex]);
                    primitive->colours.push_back({ColourByte(light.r), ColourByte(light.g), ColourByte(light.b), 255});
                }
            }
            return index;
        };
        // Corners run the other way in glTF: (0, 1, 3) and (1, 2, 3) become
        // (3, 1, 0) and (3, 2, 1).
        if (face.cornerCount == 4) {
            for (const int k : {3, 1, 0, 3, 2, 1}) primitive->indices.push_back(corner(k));
        } else {
            for (const int k : {2, 1, 0}) primitive->indices.push_back(corner(k));
        }
    }

    tinygltf::Mesh mesh;
    mesh.name = name;
    for (auto& [materialIndex, built] : primitives) {
        tinygltf::Primitive out;
        out.mode = TINYGLTF_MODE_TRIANGLES;
        if (materialIndex >= 0) out.material = materialIndex;
        out.attributes["POSITION"] = buffer.AddVec3(built.positions, true, TINYGLTF_TARGET_ARRAY_BUFFER);
        out.attributes["TEXCOORD_0"] = buffer.AddNormalizedUv(built.uvs);
        if (!built.colours.empty()) out.attributes["COLOR_0"] = buffer.AddNormalizedColours(built.colours);
        out.indices = buffer.AddIndices(built.indices);
        mesh.primitives.push_back(std::move(out));
    }
    model.meshes.push_back(std::move(mesh));
    return static_cast<int>(model.meshes.size() - 1);
}

}  // namespace gltf_export
