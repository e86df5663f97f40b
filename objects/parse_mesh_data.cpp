#include "parse_mesh_data.h"

#include <string>
#include <vector>

#include "level/byte_cursor.h"
#include "model_problem_kinds.h"

namespace {

// Room left in the block for a read of `bytes` at the cursor.
bool Fits(const ByteCursor& cursor, uint64_t bytes) {
    return cursor.offset <= cursor.size && bytes <= cursor.size - cursor.offset;
}

// Reads `count` elements into `array` when all of them lie in the block;
// false when the block ends first. The array is sized only then.
template <class T>
bool ReadArray(ByteCursor& cursor, uint32_t count, std::vector<T>& array) {
    if (count == 0) return true;
    if (!Fits(cursor, uint64_t{sizeof(T)} * count)) return false;
    array.resize(count);
    ReadBytes(array.data(), static_cast<uint32_t>(sizeof(T) * count), &cursor);
    return true;
}

// A stored count, read as the number of elements it announces: none when
// it is zero or negative.
uint32_t Announced(int16_t count) {
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

// Reads the next mesh into `mesh`; false when the block ends inside it.
bool ReadMesh(ByteCursor& cursor, trMesh& mesh) {
    ReadBytes(&mesh.center.x, 2, &cursor);
    ReadBytes(&mesh.center.y, 2, &cursor);
    ReadBytes(&mesh.center.z, 2, &cursor);
    ReadBytes(&mesh.radius, 4, &cursor);
    ReadBytes(&mesh.numVertices, 2, &cursor);
    if (!ReadArray(cursor, Announced(mesh.numVertices), mesh.vertices)) return false;
    // A positive count announces normals, a negative one shades.
    ReadBytes(&mesh.numNormals, 2, &cursor);
    if (!ReadArray(cursor, Announced(mesh.numNormals), mesh.normals)) return false;
    const uint32_t shades = mesh.numNormals < 0 ? static_cast<uint32_t>(-static_cast<int32_t>(mesh.numNormals)) : 0;
    if (!ReadArray(cursor, shades, mesh.shades)) return false;
    ReadBytes(&mesh.numRectangles, 2, &cursor);
    if (!ReadArray(cursor, Announced(mesh.numRectangles), mesh.rectangles)) return false;
    ReadBytes(&mesh.numTriangles, 2, &cursor);
    if (!ReadArray(cursor, Announced(mesh.numTriangles), mesh.triangles)) return false;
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

int32_t ParseMeshData(const uint8_t* data, uint32_t size, std::unique_ptr<Lista_Mesh>* out, ProblemList* problems) {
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
