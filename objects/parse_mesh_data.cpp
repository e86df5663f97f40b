#include "parse_mesh_data.h"

#include <string>

#include "level/byte_cursor.h"

namespace {

// Room left in the block for a read of `bytes` at the cursor.
bool Fits(const ByteCursor& cursor, uint64_t bytes) {
    return cursor.offset <= cursor.size && bytes <= cursor.size - cursor.offset;
}

// Reads the next mesh into `mesh`; false when the block ends inside it.
// Arrays are sized only once their bytes are known to be in the block.
bool ReadMesh(ByteCursor& cursor, trMesh& mesh) {
    ReadBytes(&mesh.center.x, 2, &cursor);
    ReadBytes(&mesh.center.y, 2, &cursor);
    ReadBytes(&mesh.center.z, 2, &cursor);
    ReadBytes(&mesh.radius, 4, &cursor);
    ReadBytes(&mesh.numVertices, 2, &cursor);
    if (mesh.numVertices > 0) {
        if (!Fits(cursor, 6ull * mesh.numVertices)) return false;
        mesh.vertices.resize(mesh.numVertices);
        ReadBytes(mesh.vertices.data(), 6u * mesh.numVertices, &cursor);
    }
    ReadBytes(&mesh.numNormals, 2, &cursor);
    if (mesh.numNormals > 0) {
        if (!Fits(cursor, 6ull * mesh.numNormals)) return false;
        mesh.normals.resize(mesh.numNormals);
        ReadBytes(mesh.normals.data(), 6u * mesh.numNormals, &cursor);
    } else if (mesh.numNormals < 0) {
        const uint32_t shades = static_cast<uint32_t>(-static_cast<int32_t>(mesh.numNormals));
        if (!Fits(cursor, 2ull * shades)) return false;
        mesh.shades.resize(shades);
        ReadBytes(mesh.shades.data(), 2u * shades, &cursor);
    }
    ReadBytes(&mesh.numRectangles, 2, &cursor);
    if (mesh.numRectangles > 0) {
        if (!Fits(cursor, 12ull * mesh.numRectangles)) return false;
        mesh.rectangles.resize(mesh.numRectangles);
        ReadBytes(mesh.rectangles.data(), 12u * mesh.numRectangles, &cursor);
    }
    ReadBytes(&mesh.numTriangles, 2, &cursor);
    if (mesh.numTriangles > 0) {
        if (!Fits(cursor, 10ull * mesh.numTriangles)) return false;
        mesh.triangles.resize(mesh.numTriangles);
        ReadBytes(mesh.triangles.data(), 10u * mesh.numTriangles, &cursor);
    }
    // The last count word itself must have been inside the block.
    if (cursor.offset > cursor.size) return false;
    if (((cursor.offset - static_cast<uint32_t>(mesh.dataOffset)) & 3) != 0) {
        // Padding only: a block that stops right before it loses nothing.
        uint16_t word = 0;
        if (Fits(cursor, 2)) {
            ReadBytes(&word, 2, &cursor);
            mesh.alignWord = word;
        } else {
            cursor.offset = cursor.size;
        }
    }
    return true;
}

}  // namespace

int32_t ParseMeshData(const uint8_t* data, uint32_t size, std::unique_ptr<Lista_Mesh>* out, ModelProblems* problems) {
    if (size == 0) return 0;
    auto list = std::make_unique<Lista_Mesh>();
    ByteCursor cursor;
    InitByteCursor(&cursor, data ? size : 0, data);
    while (cursor.offset < cursor.size) {
        const uint32_t start = cursor.offset;
        auto mesh = std::make_unique<trMesh>();
        mesh->dataOffset = static_cast<int32_t>(start);
        if (!ReadMesh(cursor, *mesh)) {
            if (problems) {
                problems->Add(model_problem::kMeshBlockTruncated, [&] {
                    return "mesh " + std::to_string(list->GetCount()) + " at byte " + std::to_string(start) + " of a " +
                           std::to_string(size) + "-byte block";
                });
            }
            break;
        }
        list->Add(std::move(mesh));
    }
    if (out) *out = std::move(list);
    return 1;
}
