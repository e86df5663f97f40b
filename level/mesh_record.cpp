#include "mesh_record.h"

#include "byte_cursor.h"

namespace {

// Room left in the block for a read of `bytes` at the cursor.
bool Fits(const ByteCursor& cursor, std::uint64_t bytes) {
    return cursor.offset <= cursor.size && bytes <= cursor.size - cursor.offset;
}

// Notes where `count` elements of `elementBytes` lie when all of them lie
// in the block, and moves past them; false when the block ends first.
bool Locate(ByteCursor& cursor, std::uint32_t count, std::uint32_t elementBytes, MeshRecordArray& array) {
    if (count == 0) return true;
    const std::uint64_t bytes = std::uint64_t{elementBytes} * count;
    if (!Fits(cursor, bytes)) return false;
    array = MeshRecordArray{cursor.offset, count};
    cursor.offset += static_cast<std::uint32_t>(bytes);
    return true;
}

// A stored count, read as the number of elements it announces: none when
// it is zero or negative.
std::uint32_t Announced(std::int16_t count) {
    return count > 0 ? static_cast<std::uint32_t>(count) : 0;
}

}  // namespace

bool ReadMeshRecord(const std::uint8_t* block, std::uint32_t size, std::uint32_t offset, MeshRecord* out) {
    MeshRecord mesh;
    mesh.offset = offset;
    ByteCursor cursor;
    InitByteCursor(&cursor, block ? size : 0, block);
    cursor.offset = offset;
    // A count that the block cuts keeps the bytes inside it, the rest zero.
    ReadBytes(&mesh.center[0], 2, &cursor);
    ReadBytes(&mesh.center[1], 2, &cursor);
    ReadBytes(&mesh.center[2], 2, &cursor);
    ReadBytes(&mesh.radius, 4, &cursor);
    ReadBytes(&mesh.numVertices, 2, &cursor);
    if (!Locate(cursor, Announced(mesh.numVertices), kMeshVertexBytes, mesh.vertices)) return false;
    ReadBytes(&mesh.numNormals, 2, &cursor);
    if (!Locate(cursor, Announced(mesh.numNormals), kMeshVertexBytes, mesh.normals)) return false;
    const std::uint32_t shades =
        mesh.numNormals < 0 ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(mesh.numNormals)) : 0;
    if (!Locate(cursor, shades, kMeshShadeBytes, mesh.shades)) return false;
    ReadBytes(&mesh.numRectangles, 2, &cursor);
    if (!Locate(cursor, Announced(mesh.numRectangles), kMeshRectangleBytes, mesh.rectangles)) return false;
    ReadBytes(&mesh.numTriangles, 2, &cursor);
    if (!Locate(cursor, Announced(mesh.numTriangles), kMeshTriangleBytes, mesh.triangles)) return false;
    // The last count word itself must have been inside the block.
    if (cursor.offset > cursor.size) return false;
    if (((cursor.offset - offset) & 3) != 0) {
        if (Fits(cursor, 2)) {
            std::uint16_t word = 0;
            ReadBytes(&word, 2, &cursor);
            mesh.alignWord = word;
        } else {
            cursor.offset = cursor.size;
        }
    }
    mesh.end = cursor.offset;
    *out = mesh;
    return true;
}
