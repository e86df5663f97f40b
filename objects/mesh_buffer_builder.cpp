// Lista_Mesh::BuildMeshBuffers: every mesh's faces become textured
// polygons in one vertex buffer list per mesh, uploaded at once.
#include <string>
#include <vector>

#include "lista_mesh.h"
#include "model_problem_kinds.h"
#include "base/parallel_batches.h"
#include "render/dx_cuadrado_tex.h"
#include "render/dx_triangulo_tex.h"
#include "render/polygon_flags.h"
#include "tr_textura.h"

namespace {

struct FaceSource {
    const trLevel& level;
    const trTextura* pages;
    size_t objectTextureCount;
    ProblemList& problems;
};

const char* FaceName(bool rectangle) {
    return rectangle ? "rectangle" : "triangle";
}

// Vertices scale by 0.1 with y negated as a whole number first.
void Position(const trMeshVertex& v, float out[3]) {
    out[0] = static_cast<float>(v.x) * 0.1f;
    out[1] = static_cast<float>(-static_cast<int32_t>(v.y)) * 0.1f;
    out[2] = static_cast<float>(v.z) * 0.1f;
}

// Every corner index must name a vertex of the mesh.
template <size_t N>
bool CornersExist(const uint16_t (&corners)[N], const trMesh& mesh) {
    for (uint16_t corner : corners) {
        if (corner >= mesh.vertices.size()) return false;
    }
    return true;
}

// The same, reporting a face left out.
template <size_t N>
bool CornersExist(const uint16_t (&corners)[N], const trMesh& mesh, int32_t position, size_t face, bool rectangle,
                  ProblemList& problems) {
    for (uint16_t corner : corners) {
        if (corner >= mesh.vertices.size()) {
            problems.Add(model_problem::kFaceVertexMissing, [&] {
                return "mesh " + std::to_string(position) + ", " + FaceName(rectangle) + " " + std::to_string(face) +
                       ": vertex " + std::to_string(corner) + " of " + std::to_string(mesh.vertices.size());
            });
            return false;
        }
    }
    return true;
}

// The object texture of a face, or null (reported) when it does not exist.
const trObjectTexture* ObjectTexture(const FaceSource& source, uint16_t texture, int32_t position, size_t face,
                                     bool rectangle) {
    if (texture < source.objectTextureCount) return &source.level.objectTextures[texture];
    source.problems.Add(model_problem::kFaceTextureMissing, [&] {
        return "mesh " + std::to_string(position) + ", " + FaceName(rectangle) + " " + std::to_string(face) +
               ": texture " + std::to_string(texture) + " of " + std::to_string(source.objectTextureCount);
    });
    return nullptr;
}

// The page of a face; null when there are no pages or the index is past
// them (the latter reported).
IDirect3DTexture8* Page(const FaceSource& source, uint32_t pageIndex, int32_t position, size_t face, bool rectangle) {
    if (source.pages == nullptr) return nullptr;
    if (pageIndex >= static_cast<uint32_t>(source.pages->GetPageCount())) {
        source.problems.Add(model_problem::kFacePageMissing, [&] {
            return "mesh " + std::to_string(position) + ", " + FaceName(rectangle) + " " + std::to_string(face) +
                   ": page " + std::to_string(pageIndex) + " of " + std::to_string(source.pages->GetPageCount());
        });
        return nullptr;
    }
    return source.pages->Is32Bit() ? source.pages->GetPage32(pageIndex) : source.pages->GetPage16(pageIndex);
}

// A pixel position as a texture coordinate: byte / 255, worked out once
// for every byte value.
struct UnitTable {
    float value[256];
    constexpr UnitTable() : value() {
        for (int i = 0; i < 256; ++i) value[i] = static_cast<float>(i) / 255.0f;
    }
};
constexpr UnitTable kUnit;

float U(const trTexCorner& corner) {
    return kUnit.value[corner.xPixel];
}
float V(const trTexCorner& corner) {
    return kUnit.value[corner.yPixel];
}

// Each face whose corners all exist becomes a polygon of the list.
void AddQuadrilateral(const FaceSource& source, const trMesh& mesh, const trMeshRectangle& face, int32_t position,
                      size_t index, dxBufferTextura& list) {
    if (!CornersExist(face.vertices, mesh, position, index, true, source.problems)) return;
    auto& polygon = list.MakePolygon<dxCuadradoTex>(PF_CULL_CCW);
    // Strip order: face corners 0, 1, 3, 2.
    static constexpr int kSlotCorner[4] = {0, 1, 3, 2};
    if (const trObjectTexture* texture = ObjectTexture(source, face.texture, position, index, true)) {
        const trTexCorner* c = texture->corners;
        polygon.SetTextureUV(Page(source, texture->tile, position, index, true), U(c[0]), V(c[0]), U(c[1]), V(c[1]),
                             U(c[3]), V(c[3]), U(c[2]), V(c[2]));
    }
    for (int corner : kSlotCorner) {
        float p[3];
        Position(mesh.vertices[face.vertices[corner]], p);
        polygon.AddVertex(p[0], p[1], p[2]);
    }
}

void AddTriangle(const FaceSource& source, const trMesh& mesh, const trMeshTriangle& face, int32_t position,
                 size_t index, dxBufferTextura& list) {
    if (!CornersExist(face.vertices, mesh, position, index, false, source.problems)) return;
    auto& polygon = list.MakePolygon<dxTrianguloTex>(PF_CULL_CCW);
    if (const trObjectTexture* texture = ObjectTexture(source, face.texture, position, index, false)) {
        const trTexCorner* c = texture->corners;
        polygon.SetTextureUV(Page(source, texture->tile & 0x7FFFu, position, index, false), U(c[0]), V(c[0]), U(c[1]),
                             V(c[1]), U(c[2]), V(c[2]));
    }
    for (int corner = 0; corner < 3; ++corner) {
        float p[3];
        Position(mesh.vertices[face.vertices[corner]], p);
        polygon.AddVertex(p[0], p[1], p[2]);
    }
}

// Vertices of the polygons a mesh's faces become: those whose corners all exist.
int32_t DrawnVertexCount(const trMesh& mesh) {
    int32_t vertices = 0;
    for (const trMeshRectangle& face : mesh.rectangles) vertices += CornersExist(face.vertices, mesh) ? 4 : 0;
    for (const trMeshTriangle& face : mesh.triangles) vertices += CornersExist(face.vertices, mesh) ? 3 : 0;
    return vertices;
}

// A batch of meshes is a few thousand polygons' work: enough to pay for
// taking it, small enough to share out evenly.
constexpr size_t kMeshesPerBatch = 16;

}  // namespace

HRESULT Lista_Mesh::BuildMeshBuffers(dxDevice8* device, const trTextura* pages, const trLevel& level,
                                     ProblemList* problems) {
    if (count < 1) return E_FAIL;
    // The array may hold fewer textures than its count says (the block
    // ended), or more (kept from an earlier level while the count is 0).
    const size_t objectTextureCount = HeldCount(level.objectTextures, level.numObjectTextures);

    buffers.clear();
    buffers.reserve(count);
    for (int32_t j = 0; j < count; ++j) buffers.push_back(std::make_unique<dxBufferTextura>());

    // The device's part first, on this thread: a vertex buffer for every
    // mesh that has faces to draw, for its list to flatten into.
    if (device) {
        std::vector<int32_t> vertices(static_cast<size_t>(count));
        RunInBatches(vertices.size(), kMeshesPerBatch * 4, [&](size_t begin, size_t end, size_t) {
            for (size_t j = begin; j < end; ++j) vertices[j] = DrawnVertexCount(*nodes[j].mesh);
        });
        for (int32_t j = 0; j < count; ++j) {
            if (vertices[j] > 0) device->BeginUpload(buffers[j].get(), vertices[j]);
        }
    }

    // Then the faces, on every core. Each batch lists its own problems;
    // joined in batch order they read as if one thread had met them.
    const size_t batches = (static_cast<size_t>(count) + kMeshesPerBatch - 1) / kMeshesPerBatch;
    // Batches of a caller that shows no problems keep nothing either.
    ProblemList& found = problems != nullptr ? *problems : ProblemList::Discarded();
    std::vector<ProblemList> batchProblems(batches, found.Keeps() ? ProblemList() : ProblemList::Discarded());
    RunInBatches(static_cast<size_t>(count), kMeshesPerBatch, [&](size_t begin, size_t end, size_t batch) {
        const FaceSource source{level, pages, objectTextureCount, batchProblems[batch]};
        for (size_t j = begin; j < end; ++j) {
            const trMesh& mesh = *nodes[j].mesh;
            dxBufferTextura& buffer = *buffers[j];
            const auto position = static_cast<int32_t>(j);
            buffer.ReservePolygons<dxTrianguloTex, dxCuadradoTex>(mesh.triangles.size(), mesh.rectangles.size());
            for (size_t r = 0; r < mesh.rectangles.size(); ++r) {
                AddQuadrilateral(source, mesh, mesh.rectangles[r], position, r, buffer);
            }
            for (size_t t = 0; t < mesh.triangles.size(); ++t) {
                AddTriangle(source, mesh, mesh.triangles[t], position, t, buffer);
            }
            // Folds the polygons into the arrays (into the vertex buffer
            // when there is one): they are not kept twice.
            buffer.Flatten();
        }
    });
    for (const ProblemList& batchFound : batchProblems) found.Append(batchFound);

    if (device) {
        for (int32_t j = 0; j < count; ++j) device->FinishUpload(buffers[j].get());
    }
    return D3D_OK;
}
