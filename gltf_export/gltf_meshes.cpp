/*
 * Turns one mesh's faces into vertices and triangle lists, then into a glTF mesh. Gather merges
 * corners that share an owner vertex and page coordinates into one vertex, and sorts the triangles
 * into groups by draw key. It uses CornerTables whose stamps stand in for clearing between meshes.
 * Add runs after Gather and only reads its result. It finds a material for each draw key, merges
 * groups that share a material into one primitive, and writes the positions, coordinates, colours
 * and a single index view to the buffer.
 */
#include "gltf_meshes.h"

#include <algorithm>
#include <span>

namespace gltf_export {

namespace {

// Ends a chain of vertices made from one owner vertex, and means "not found" during a lookup.
constexpr std::uint32_t kNone = 0xFFFFFFFF;
// The corners of a face in the order its glTF triangles first use them.
constexpr int kTriangleUses[] = {2, 1, 0};
// A rectangle's triangles (3, 1, 0) and (3, 2, 1) first use corner 3, then 1, then 0, then 2.
constexpr int kRectangleFirstUses[] = {3, 1, 0, 2};

}  // namespace

void MeshCorners::Gather(const world::World& world, const std::vector<world::WorldFace>& faces, CornerTables& tables) {
    // A corner names one of at most 65,536 vertices.
    if (tables.chainStarts.empty()) tables.chainStarts.resize(std::size_t{1} << 16);
    // Two keys per object texture, plus two for "no texture" at index textures.size(); with 10
    // textures there are 22 keys.
    const std::size_t drawKeys = 2 * (world.textures.size() + 1);
    // A world with a different texture count resets every table and restarts the stamps.
    if (tables.groupStamps.size() != drawKeys) {
        tables.groupStamps.assign(drawKeys, 0);
        tables.groupOfKey.resize(drawKeys);
        std::fill(tables.chainStarts.begin(), tables.chainStarts.end(), CornerTables::ChainStart{});
        tables.stamp = 0;
    }
    // When the stamp wraps to 0, the value that means "unstamped", every table is cleared and
    // counting restarts at 1.
    if (++tables.stamp == 0) {
        std::fill(tables.chainStarts.begin(), tables.chainStarts.end(), CornerTables::ChainStart{});
        std::fill(tables.groupStamps.begin(), tables.groupStamps.end(), 0);
        tables.stamp = 1;
    }
    const std::uint32_t stamp = tables.stamp;
    tables.chainLinks.clear();
    positions.clear();
    uvs.clear();
    colours.clear();
    groupCount = 0;

    CornerTables::ChainStart* const starts = tables.chainStarts.data();
    const GltfPoint3* const points = ownerPoints.data();
    const bool coloured = !ownerColours.empty();
    // Starts at a key no face can have, so the first face always picks its group.
    std::size_t lastKey = drawKeys;
    std::vector<std::uint32_t>* indices = nullptr;
    for (const world::WorldFace& face : faces) {
        // An object texture past the end is clamped to the "no texture" key.
        const std::size_t drawKey =
            2 * std::min<std::size_t>(face.objectTexture, world.textures.size()) + (face.doubleSided ? 1 : 0);
        if (drawKey != lastKey) {
            // A key's first face in this gathering opens a new group; a Group left from an earlier
            // mesh is reused with its indices emptied.
            if (tables.groupStamps[drawKey] != stamp) {
                tables.groupStamps[drawKey] = stamp;
                tables.groupOfKey[drawKey] = static_cast<std::uint32_t>(groupCount);
                if (groupCount == groups.size()) groups.emplace_back();
                groups[groupCount].drawKey = drawKey;
                groups[groupCount].indices.clear();
                ++groupCount;
            }
            indices = &groups[tables.groupOfKey[drawKey]].indices;
            lastKey = drawKey;
        }
        const world::FaceTexture& texture = world::TextureOf(world, face);
        // Each corner of the face looked up once, in the order the
        // triangles first use them. Corners run the other way in glTF:
        // (0, 1, 3) and (1, 2, 3) become (3, 1, 0) and (3, 2, 1).
        std::array<std::uint32_t, 4> made{};
        const bool rectangle = face.cornerCount == 4;
        for (const int k :
             rectangle ? std::span<const int>(kRectangleFirstUses) : std::span<const int>(kTriangleUses)) {
            const std::uint16_t vertex = face.corners[k];
            const world::PagePixel uv = texture.uv[k];
            // Packs x into the high byte and y into the low byte: (3, 200) gives 3 * 256 + 200 =
            // 968.
            const auto uvKey = static_cast<std::uint16_t>(uv.x << 8 | uv.y);
            CornerTables::ChainStart& start = starts[vertex];
            // A chain head from an earlier gathering has an old stamp and counts as empty.
            const std::uint32_t chain = start.stamp == stamp ? start.first : kNone;
            std::uint32_t at = chain;
            while (at != kNone && tables.chainLinks[at].uv != uvKey) at = tables.chainLinks[at].next;
            // A new vertex's index is positions.size(), so link i describes vertex i; the new link
            // points at the old head, so the chain grows at its front.
            if (at == kNone) {
                at = static_cast<std::uint32_t>(positions.size());
                tables.chainLinks.push_back({chain, uvKey});
                start = {stamp, at};
                positions.push_back(points[vertex]);
                // A page pixel x is exactly x * 257 of 65535.
                uvs.push_back({static_cast<std::uint16_t>(uv.x * 257), static_cast<std::uint16_t>(uv.y * 257)});
                // Colours are added only when the owner has them, so `colours` either matches
                // `positions` one for one or stays empty.
                if (coloured) colours.push_back(ownerColours[vertex]);
            }
            // Stored by corner number, not by visit order, so the index lists below can name
            // corners directly.
            made[static_cast<std::size_t>(k)] = at;
        }
        if (rectangle) {
            indices->insert(indices->end(), {made[3], made[1], made[0], made[3], made[2], made[1]});
        } else {
            indices->insert(indices->end(), {made[2], made[1], made[0]});
        }
    }
}

GltfMeshMaker::GltfMeshMaker(ModelArrays& arrays, GltfBuffer& buffer, GltfMaterials& materials,
                             const world::World& world)
    : arrays_(arrays), buffer_(buffer), materials_(materials), world_(world) {
    // One slot per draw key, sized like Gather's keys; -1 means the material is not made yet.
    materialOfKey_.assign(2 * (world.textures.size() + 1), -1);
}

// Key 7 means texture 3, double-sided. A texture index equal to textures.size() uses a default
// FaceTexture. Each key asks the materials once per export.
int GltfMeshMaker::MaterialOf(std::size_t drawKey) {
    int& material = materialOfKey_[drawKey];
    if (material < 0) {
        static const world::FaceTexture kNoTexture;
        const std::size_t texture = drawKey / 2;
        material = materials_.MaterialOf(texture < world_.textures.size() ? world_.textures[texture] : kNoTexture,
                                         drawKey % 2 == 1);
    }
    return material;
}

int GltfMeshMaker::Add(const std::string& name, const MeshCorners& corners) {
    // A mesh without faces adds nothing to the buffer.
    if (corners.groupCount == 0) return -1;
    // Groups of textures that share a material become one primitive, in
    // the order of the materials' numbers (made in the order faces first
    // ask for them); a primitive's groups keep their own order.
    groupsByMaterial_.clear();
    for (std::size_t g = 0; g < corners.groupCount; ++g)
        groupsByMaterial_.push_back({MaterialOf(corners.groups[g].drawKey), g});
    // The stable sort keeps groups that share a material in their gathered order.
    std::stable_sort(groupsByMaterial_.begin(), groupsByMaterial_.end(),
                     [](const MaterialGroup& a, const MaterialGroup& b) { return a.material < b.material; });

    // One set of attributes is written for the whole mesh and shared by every primitive.
    const int position = buffer_.AddVec3(corners.positions, true, kArrayBuffer);
    const int uv = buffer_.AddNormalizedUv(corners.uvs);
    const int colour = corners.colours.empty() ? -1 : buffer_.AddNormalizedColours(corners.colours);
    // Every primitive's triangles in one view; two-byte indices while the
    // vertices allow.
    const bool shortIndices = corners.positions.size() <= 0xFFFF;
    shortIndices_.clear();
    indices_.clear();
    for (const MaterialGroup& group : groupsByMaterial_) {
        const std::vector<std::uint32_t>& own = corners.groups[group.group].indices;
        if (shortIndices)
            shortIndices_.insert(shortIndices_.end(), own.begin(), own.end());
        else
            indices_.insert(indices_.end(), own.begin(), own.end());
    }
    const int view =
        shortIndices
            ? buffer_.AddView(shortIndices_.data(), shortIndices_.size() * sizeof(std::uint16_t), kElementArrayBuffer)
            : buffer_.AddView(indices_.data(), indices_.size() * sizeof(std::uint32_t), kElementArrayBuffer);
    Json attributes;
    attributes["POSITION"] = position;
    attributes["TEXCOORD_0"] = uv;
    if (colour >= 0) attributes["COLOR_0"] = colour;
    Json primitives = Json::array();
    std::size_t first = 0;
    // Each run of one material becomes a primitive over a slice of the single view. For example,
    // groups of 6 and 3 indices with material 2, then 12 with material 5, give (first 0, count 9)
    // and (first 9, count 12).
    for (std::size_t g = 0; g < groupsByMaterial_.size();) {
        const int material = groupsByMaterial_[g].material;
        std::size_t count = 0;
        for (; g < groupsByMaterial_.size() && groupsByMaterial_[g].material == material; ++g)
            count += corners.groups[groupsByMaterial_[g].group].indices.size();
        Json& primitive = primitives.emplace_back();
        primitive["attributes"] = attributes;
        primitive["indices"] = buffer_.AddIndices(view, first, count, shortIndices);
        primitive["material"] = material;
        primitive["mode"] = kTriangles;
        first += count;
    }
    Json mesh;
    mesh["name"] = name;
    mesh["primitives"] = std::move(primitives);
    return arrays_.meshes.Add(mesh);
}

}  // namespace gltf_export
