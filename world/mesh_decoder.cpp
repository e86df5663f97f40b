/*
 * Decodes one mesh record of the mesh data block into a WorldMesh. It reads the vertices and their
 * bounds, then unit normals or raw shades when the lighting count covers every vertex. It then
 * reads rectangles followed by triangles and keeps only the faces the FaceFiller accepts, packed
 * in that order. CheckMeshLighting is the lighting test DecodeMesh uses, and it can also be called
 * alone.
 */
#include "mesh_decoder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/mesh_problem_kinds.h"
#include "face_filling.h"
#include "records/little_endian.h"

namespace world {

using records::S16;

namespace {

// Reads three little-endian signed 16-bit values at bytes 0, 2 and 4 as x, y and z.
Vec3 PointAt(const std::uint8_t* bytes) {
    return Vec3{static_cast<float>(S16(bytes, 0)), static_cast<float>(S16(bytes, 2)),
                static_cast<float>(S16(bytes, 4))};
}

Vec3 Unit(const Vec3& p) {
    const float length = Length(p);
    // A zero-length normal comes back unchanged, which avoids dividing by zero.
    if (length == 0.0f) return p;
    return Vec3{p.x / length, p.y / length, p.z / length};
}

const FaceProblemKinds kMeshFaceKinds{mesh_problem::kFaceVertexMissing, mesh_problem::kFaceTextureMissing,
                                      mesh_problem::kFacePageMissing};

}  // namespace

bool CheckMeshLighting(const MeshRecord& record, std::size_t position, WorldProblems& problems) {
    const std::size_t vertexCount = record.vertices.count;
    // Normals win when present; the shade count is used only when there are none.
    const std::size_t lights = record.normals.count > 0 ? record.normals.count : record.shades.count;
    // Passes with no vertices, no lights, or at least as many lights as vertices; for 8 vertices
    // and 5 normals it reports "5 for 8 vertices" and returns false.
    if (vertexCount == 0 || lights == 0 || lights >= vertexCount) return true;
    problems.Report(problem::kMeshLightingShort, [&] {
        return "mesh " + std::to_string(position) + ": " + std::to_string(lights) + " for " +
               std::to_string(vertexCount) + " vertices";
    });
    return false;
}

WorldMesh DecodeMesh(const std::uint8_t* block, const MeshRecord& record, std::size_t position,
                     const FaceTextures& textures, WorldProblems& problems) {
    WorldMesh out;
    const std::size_t vertexCount = record.vertices.count;
    out.vertices.resize(vertexCount);
    // The running minimum and maximum start from the bounds' defaults, so a mesh with no vertices
    // keeps those defaults.
    Vec3 low = out.bounds.min, high = out.bounds.max;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vec3 p = PointAt(block + record.vertices.at + i * kMeshVertexBytes);
        out.vertices[i] = p;
        low = Vec3{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = Vec3{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    out.bounds.min = low;
    out.bounds.max = high;

    // On a failed check neither normals nor shades are filled, and both stay empty.
    if (!CheckMeshLighting(record, position, problems)) {
        // Drawn unlit.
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
    // `kept` counts accepted faces and is also the next slot to fill, so a rejected face's slot is
    // reused.
    std::size_t kept = 0;
    const FaceFiller faces("mesh " + std::to_string(position), vertexCount, TextureWord::Mesh, textures, kMeshFaceKinds,
                           problems);
    for (std::size_t i = 0; i < record.rectangles.count; ++i)
        kept += faces.Fill(records::Face<4>::Read(block + record.rectangles.at + i * kMeshRectangleBytes), i,
                           out.faces[kept])
                    ? 1
                    : 0;
    // Faces before rectangleCount are rectangles and the rest are triangles; for 3 rectangles with
    // one rejected and 2 triangles, rectangleCount is 2 and 4 faces remain.
    out.rectangleCount = kept;
    for (std::size_t i = 0; i < record.triangles.count; ++i)
        kept +=
            faces.Fill(records::Face<3>::Read(block + record.triangles.at + i * kMeshTriangleBytes), i, out.faces[kept])
                ? 1
                : 0;
    // Drops the slots left unfilled at the end.
    out.faces.resize(kept);
    return out;
}

}  // namespace world
