#include "gltf_meshes.h"

#include <algorithm>

namespace gltf_export {

void GltfMeshMaker::CornerTable::Start(std::size_t corners) {
    std::size_t capacity = std::max<std::size_t>(keys_.size(), 16);
    while (capacity < 2 * corners) capacity *= 2;
    if (capacity != keys_.size()) {
        keys_.assign(capacity, 0);
        values_.resize(capacity);
        stamp_ = 0;
    }
    ++stamp_;
}

std::uint32_t& GltfMeshMaker::CornerTable::Find(std::uint32_t key, bool* added) {
    const std::uint64_t stamped = stamp_ << 32 | key;
    const std::size_t mask = keys_.size() - 1;
    std::size_t at = static_cast<std::size_t>((std::uint64_t{key} * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (keys_[at] >> 32 == stamp_ && keys_[at] != stamped) at = (at + 1) & mask;
    *added = keys_[at] != stamped;
    keys_[at] = stamped;
    return values_[at];
}

GltfMeshMaker::GltfMeshMaker(tinygltf::Model& model, GltfBuffer& buffer, GltfMaterials& materials,
                             const world::World& world)
    : model_(model), buffer_(buffer), materials_(materials), world_(world) {
    materialOfTexture_.assign(2 * (world.textures.size() + 1), -1);
}

int GltfMeshMaker::MaterialOf(const world::WorldFace& face) {
    const std::size_t texture = std::min<std::size_t>(face.objectTexture, world_.textures.size());
    int& material = materialOfTexture_[2 * texture + (face.doubleSided ? 1 : 0)];
    if (material < 0) material = materials_.MaterialOf(world::TextureOf(world_, face), face.doubleSided);
    return material;
}

int GltfMeshMaker::Add(const std::string& name, const std::vector<world::WorldFace>& faces,
                       const std::vector<GltfPoint3>& points, const std::vector<GltfColour>* colours) {
    if (faces.empty()) return -1;
    table_.Start(faces.size() * 4);
    positions_.clear();
    uvs_.clear();
    colours_.clear();
    usedMaterials_.clear();
    int lastMaterial = -1;
    std::vector<std::uint32_t>* indices = nullptr;
    for (const world::WorldFace& face : faces) {
        const int material = MaterialOf(face);
        if (material != lastMaterial) {
            if (static_cast<std::size_t>(material) >= indicesOfMaterial_.size())
                indicesOfMaterial_.resize(static_cast<std::size_t>(material) + 1);
            indices = &indicesOfMaterial_[static_cast<std::size_t>(material)];
            if (indices->empty()) usedMaterials_.push_back(material);
            lastMaterial = material;
        }
        const world::FaceTexture& texture = world::TextureOf(world_, face);
        const auto corner = [&](int k) {
            const std::uint16_t vertex = face.corners[k];
            const world::PagePixel uv = texture.uv[k];
            bool added = false;
            std::uint32_t& index =
                table_.Find(std::uint32_t{vertex} << 16 | std::uint32_t{uv.x} << 8 | uv.y, &added);
            if (added) {
                index = static_cast<std::uint32_t>(positions_.size());
                positions_.push_back(points[vertex]);
                // A page pixel x is exactly x * 257 of 65535.
                uvs_.push_back({static_cast<std::uint16_t>(uv.x * 257), static_cast<std::uint16_t>(uv.y * 257)});
                if (colours != nullptr) colours_.push_back((*colours)[vertex]);
            }
            return index;
        };
        // Corners run the other way in glTF: (0, 1, 3) and (1, 2, 3) become
        // (3, 1, 0) and (3, 2, 1).
        if (face.cornerCount == 4) {
            for (const int k : {3, 1, 0, 3, 2, 1}) indices->push_back(corner(k));
        } else {
            for (const int k : {2, 1, 0}) indices->push_back(corner(k));
        }
    }

    tinygltf::Mesh mesh;
    mesh.name = name;
    const int position = buffer_.AddVec3(positions_, true, TINYGLTF_TARGET_ARRAY_BUFFER);
    const int uv = buffer_.AddNormalizedUv(uvs_);
    const int colour = colours_.empty() ? -1 : buffer_.AddNormalizedColours(colours_);
    // Every primitive's triangles in one view, in the order of the
    // materials' numbers; two-byte indices while the vertices allow.
    std::sort(usedMaterials_.begin(), usedMaterials_.end());
    indices_.clear();
    for (const int material : usedMaterials_) {
        const std::vector<std::uint32_t>& own = indicesOfMaterial_[static_cast<std::size_t>(material)];
        indices_.insert(indices_.end(), own.begin(), own.end());
    }
    const bool shortIndices = positions_.size() <= 0xFFFF;
    int view = -1;
    if (shortIndices) {
        shortIndices_.assign(indices_.begin(), indices_.end());
        view = buffer_.AddView(shortIndices_.data(), shortIndices_.size() * sizeof(std::uint16_t),
                               TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    } else {
        view = buffer_.AddView(indices_.data(), indices_.size() * sizeof(std::uint32_t),
                               TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }
    std::size_t first = 0;
    for (const int material : usedMaterials_) {
        std::vector<std::uint32_t>& own = indicesOfMaterial_[static_cast<std::size_t>(material)];
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = material;
        primitive.attributes["POSITION"] = position;
        primitive.attributes["TEXCOORD_0"] = uv;
        if (colour >= 0) primitive.attributes["COLOR_0"] = colour;
        primitive.indices = buffer_.AddIndices(view, first, own.size(), shortIndices);
        first += own.size();
        own.clear();
        mesh.primitives.push_back(std::move(primitive));
    }
    model_.meshes.push_back(std::move(mesh));
    return static_cast<int>(model_.meshes.size() - 1);
}

}  // namespace gltf_export
