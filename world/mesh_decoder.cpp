#include "mesh_decoder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/mesh_problem_kinds.h"
#include "level_reading.h"

using world_reading::S16;
using world_reading::U16;

namespace {

Vec3 PointAt(const std::uint8_t* bytes) {
    return Vec3{static_cast<float>(S16(bytes, 0)), static_cast<float>(S16(bytes, 2)),
                static_cast<float>(S16(bytes, 4))};
}

Vec3 Unit(const Vec3& p) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length == 0.0f) return p;
    return Vec3{p.x / length, p.y / length, p.z / length};
}

// Decodes the faces of one shape, filled in place after `kept` faces:
// false for a face whose corner names no vertex, which is left out (the
// next face writes over it).
template <std::size_t N>
class FaceFiller {
public:
    FaceFiller(std::size_t position, std::size_t vertexCount, const FaceTextures& textures, WorldProblems& problems)
        : position_(position), vertexCount_(vertexCount), textures_(textures), problems_(problems) {}

    bool Fill(const std::uint8_t* bytes, std::size_t index, WorldFace& face) const {
        const auto where = [&] {
            return "mesh " + std::to_string(position_) + ", " + (N == 4 ? "rectangle " : "triangle ") +
                   std::to_string(index);
        };
        face.cornerCount = static_cast<std::uint8_t>(N);
        face.doubleSided = false;
        for (std::size_t k = 0; k < N; ++k) {
            const std::uint16_t corner = U16(bytes, 2 * k);
            if (corner >= vertexCount_) {
                problems_.Report(mesh_problem::kFaceVertexMissing, [&] {
                    return where() + ": vertex " + std::to_string(corner) + " of " + std::to_string(vertexCount_);
                });
                return false;
            }
            face.corners[k] = corner;
        }
        if (N == 3) face.corners[3] = face.corners[2];
        // The whole texture word is the index, as the object panel uses it.
        const std::uint16_t texture = U16(bytes, 2 * N);
        switch (textures_.Apply(texture, face)) {
            case FaceTextures::Result::Textured:
                break;
            case FaceTextures::Result::NoObjectTexture:
                problems_.Report(mesh_problem::kFaceTextureMissing, [&] {
                    return where() + ": texture " + std::to_string(texture) + " of " +
                           std::to_string(textures_.ObjectTextureCount());
                });
                break;
            case FaceTextures::Result::NoPage:
                problems_.Report(mesh_problem::kFacePageMissing, [&] {
                    return where() + ": page " + std::to_string(textures_.PageOf(texture)) + " of " +
                           std::to_string(textures_.PageCount());
                });
                break;
        }
        return true;
    }

private:
    std::size_t position_;
    std::size_t vertexCount_;
    const FaceTextures& textures_;
    WorldProblems& problems_;
};

}  // namespace

WorldMesh DecodeMesh(const std::uint8_t* block, const MeshRecord& record, std::size_t position,
                     const FaceTextures& textures, WorldProblems& problems) {
    WorldMesh out;
    const std::size_t vertexCount = record.vertices.count;
    out.vertices.resize(vertexCount);
    Vec3 low = out.bounds.min, high = out.bounds.max;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vec3 p = PointAt(block + record.vertices.at + i * kMeshVertexBytes);
        out.vertices[i] = p;
        low = Vec3{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = Vec3{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    out.bounds.min = low;
    out.bounds.max = high;

    const std::size_t lights = record.normals.count > 0 ? record.normals.count : record.shades.count;
    if (vertexCount > 0 && lights > 0 && lights < vertexCount) {
        problems.Report(world_problem::kMeshLightingShort, [&] {
            return "mesh " + std::to_string(position) + ": " + std::to_string(lights) + " for " +
                   std::to_string(vertexCount) + " vertices";
        });
    } else if (record.normals.count > 0) {
        out.normals.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.normals[i] = Unit(PointAt(block + record.normals.at + i * kMeshVertexBytes));
    } else if (record.shades.count > 0) {
        out.shades.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.shades[i] = S16(block, record.shades.at + i * kMeshShadeBytes);
    }

    // Faces are filled in place; those left out are overwritten by the next.
    out.faces.resize(std::size_t{record.rectangles.count} + record.triangles.count);
    std::size_t kept = 0;
    const FaceFiller<4> rectangles(position, vertexCount, textures, problems);
    for (std::size_t i = 0; i < record.rectangles.count; ++i)
        kept += rectangles.Fill(block + record.rectangles.at + i * kMeshRectangleBytes, i, out.faces[kept]) ? 1 : 0;
    out.rectangleCount = kept;
    const FaceFiller<3> triangles(position, vertexCount, textures, problems);
    for (std::size_t i = 0; i < record.triangles.count; ++i)
        kept += triangles.Fill(block + record.triangles.at + i * kMeshTriangleBytes, i, out.faces[kept]) ? 1 : 0;
    out.faces.resize(kept);
    return out;
}
