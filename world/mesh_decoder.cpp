#include "mesh_decoder.h"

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

template <std::size_t N, class Face>
void AddFace(const Face& source, std::size_t vertexCount, const FaceTextures& textures, std::vector<WorldFace>& out) {
    WorldFace face;
    face.cornerCount = static_cast<std::uint8_t>(N);
    for (std::size_t k = 0; k < N; ++k) {
        if (source.vertices[k] >= vertexCount) return;
        face.corners[k] = source.vertices[k];
    }
    if (N == 3) face.corners[3] = face.corners[2];
    // The whole texture word is the index, as the object panel uses it.
    textures.Apply(source.texture, face);
    out.push_back(face);
}

}  // namespace

WorldMesh DecodeMesh(const trMesh& mesh, std::size_t position, const FaceTextures& textures, WorldProblems& problems) {
    WorldMesh out;
    out.vertices.reserve(mesh.vertices.size());
    for (const trMeshVertex& vertex : mesh.vertices) {
        out.vertices.push_back(Point(vertex));
        out.bounds.Add(out.vertices.back());
    }

    const std::size_t vertexCount = out.vertices.size();
    const std::size_t lights = !mesh.normals.empty() ? mesh.normals.size() : mesh.shades.size();
    if (vertexCount > 0 && lights > 0 && lights < vertexCount) {
        problems.Report(world_problem::kMeshLightingShort, [&] {
            return "mesh " + std::to_string(position) + ": " + std::to_string(lights) + " for " +
                   std::to_string(vertexCount) + " vertices";
        });
    } else if (!mesh.normals.empty()) {
        out.normals.reserve(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i) out.normals.push_back(Unit(mesh.normals[i]));
    } else if (!mesh.shades.empty()) {
        out.shades.assign(mesh.shades.begin(), mesh.shades.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    }

    out.faces.reserve(mesh.rectangles.size() + mesh.triangles.size());
    for (const trMeshRectangle& face : mesh.rectangles) AddFace<4>(face, vertexCount, textures, out.faces);
    for (const trMeshTriangle& face : mesh.triangles) AddFace<3>(face, vertexCount, textures, out.faces);
    return out;
}
