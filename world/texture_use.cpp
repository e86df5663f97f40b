/*
 * Two lookups over decoded data. One counts the faces naming each object texture, across room
 * faces and mesh faces. The other hit-tests a texel against the corner box of each texture on one
 * page.
 */
#include "texture_use.h"

#include <algorithm>

namespace world {

std::vector<std::size_t> FacesByTexture(const World& world) {
    std::vector<std::size_t> counts(world.textures.size(), 0);
    const auto count = [&](const std::vector<WorldFace>& faces) {
        for (const WorldFace& face : faces)
            if (face.objectTexture < counts.size()) ++counts[face.objectTexture];
    };
    for (const WorldRoom& room : world.rooms) count(room.faces);
    for (const WorldMesh& mesh : world.meshes) count(mesh.faces);
    return counts;
}

std::vector<std::uint32_t> TexturesAt(const std::vector<FaceTexture>& textures, std::uint16_t page, int x, int y) {
    std::vector<std::uint32_t> found;
    for (std::size_t t = 0; t < textures.size(); ++t) {
        const FaceTexture& texture = textures[t];
        if (texture.page != page) continue;
        // Corners are 8-bit, so starting low at 255 and high at 0 always yields the true box.
        // Corners with x 10 and 40 give 10..40 inclusive, so x = 40 matches.
        int lowX = 255, lowY = 255, highX = 0, highY = 0;
        for (const PagePixel& corner : texture.uv) {
            lowX = std::min<int>(lowX, corner.x);
            lowY = std::min<int>(lowY, corner.y);
            highX = std::max<int>(highX, corner.x);
            highY = std::max<int>(highY, corner.y);
        }
        if (x >= lowX && x <= highX && y >= lowY && y <= highY) found.push_back(static_cast<std::uint32_t>(t));
    }
    return found;
}

}  // namespace world
