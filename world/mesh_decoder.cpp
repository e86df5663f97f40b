#include "mesh_decoder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

Vec3 Point(const trMeshVertex& v) {
    return Vec3{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

Vec3 Unit(const trMeshVertex& v) {
    const Vec3 p = Point(v);
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length == 0.0f) return p;
    return Vec3{p.x / length, p.y / length, p.z / length};
}

// Fills `face` from the source face; false when a corner names no vertex
// of the mesh: the face is left out, having written only its corner count
// and corners, which the next face writes again.
template <std::size_t N, class Face>
bool Fill(const Face& source, std::size_t vertexCount, const FaceTextures& textures, WorldFace& face) {
    face.cornerCount = static_cast<std::uint8_t>(N);
    for (std::size_t k = 0; k < N; ++k) {
        if (source.vertices[k] >= vertexCount) return false;
        face.corners[k] = source.vertices[k];
    }
    if (N == 3) face.corners[3] = face.corners[2];
    // The whole texture word is the index, as the object panel uses it.
    textures.Apply(source.texture, face);
    return true;
}

}  // namespace

WorldMesh DecodeMesh(const trMesh& mesh, std::size_t position, const FaceTextures& textures, WorldProblems& problems) {
    WorldMesh out;
    out.vertices.resize(mesh.vertices.size());
    Vec3 low = out.bounds.min, high = out.bounds.max;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 p = Point(mesh.vertices[i]);
        out.vertices[i] = p;
        low = Vec3{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = Vec3{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    out.bounds.min = low;
    out.bounds.max = high;

    const std::size_t vertexCount = out.vertices.size();
    const std::size_t lights = !mesh.normals.empty() ? mesh.normals.size() : mesh.shades.size();
    if (vertexCount > 0 && lights > 0 && lights < vertexCount) {
        problems.Report(world_problem::kMeshLightingShort, [&] {
            return "mesh " + std::to_string(position) + ": " + std::to_string(lights) + " for " +
                   std::to_string(vertexCount) + " vertices";
        });
    } else if (!mesh.normals.empty()) {
        out.normals.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i) out.normals[i] = Unit(mesh.normals[i]);
    } else if (!mesh.shades.empty()) {
        out.shades.assign(mesh.shades.begin(), mesh.shades.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    }

    // Faces are filled in place; those left out are overwritten by the next.
    out.faces.resize(mesh.rectangles.size() + mesh.triangles.size());
    std::size_t kept = 0;
    for (const trMeshRectangle& face : mesh.rectangles)
        kept += Fill<4>(face, vertexCount, textures, out.faces[kept]) ? 1 : 0;
    out.rectangleCount = kept;
    for (const trMeshTriangle& face : mesh.triangles)
        kept += Fill<3>(face, vertexCount, textures, out.faces[kept]) ? 1 : 0;
    out.faces.resize(kept);
    return out;
}
