/*
 * Walks a mesh data block record by record and copies each record's vertices, normals, shades,
 * rectangles and triangles into a new trMesh that is appended to a Lista_Mesh. ReadMeshRecord
 * finds where a record's arrays lie and where the next record begins. The walk stops at the first
 * record it cannot read.
 */
#include "parse_mesh_data.h"

#include <cstring>
#include <string>
#include <vector>

#include "level/mesh_record.h"
#include "model_problem_kinds.h"

namespace {

// Copies `array`'s elements out of the block.
template <class T>
void Copy(const uint8_t* block, const MeshRecordArray& array, std::vector<T>& out) {
    // With a count of 0 nothing is resized or copied, so out keeps what it held, which is empty
    // for a new mesh.
    if (array.count == 0) return;
    out.resize(array.count);
    // The bytes are copied raw, so the layout of T must match the stored element layout.
    std::memcpy(out.data(), block + array.at, sizeof(T) * array.count);
}

std::unique_ptr<trMesh> MeshOf(const uint8_t* block, const MeshRecord& record) {
    auto mesh = std::make_unique<trMesh>();
    mesh->dataOffset = static_cast<int32_t>(record.offset);
    mesh->center = trMeshVertex{record.center[0], record.center[1], record.center[2]};
    mesh->radius = record.radius;
    mesh->numVertices = record.numVertices;
    Copy(block, record.vertices, mesh->vertices);
    mesh->numNormals = record.numNormals;
    Copy(block, record.normals, mesh->normals);
    Copy(block, record.shades, mesh->shades);
    mesh->numRectangles = record.numRectangles;
    Copy(block, record.rectangles, mesh->rectangles);
    mesh->numTriangles = record.numTriangles;
    Copy(block, record.triangles, mesh->triangles);
    mesh->alignWord = record.alignWord;
    return mesh;
}

}  // namespace

int32_t ParseMeshData(const uint8_t* data, uint32_t size, std::unique_ptr<Lista_Mesh>* out, ProblemList* problems) {
    if (size == 0) return 0;
    auto list = std::make_unique<Lista_Mesh>();
    // A null data pointer counts as holding no bytes: the loop does not run, and an empty list is
    // still handed out with a result of 1.
    const uint32_t held = data ? size : 0;
    uint32_t start = 0;
    while (start < held) {
        MeshRecord record;
        if (!ReadMeshRecord(data, held, start, &record)) {
            if (problems) {
                problems->Add(model_problem::kMeshBlockTruncated, [&] {
                    return "mesh " + std::to_string(list->GetCount()) + " at byte " + std::to_string(start) + " of a " +
                           std::to_string(size) + "-byte block";
                });
            }
            break;
        }
        list->Add(MeshOf(data, record));
        start = record.end;
    }
    if (out) *out = std::move(list);
    return 1;
}
