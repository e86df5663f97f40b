// One mesh record of the level's mesh data block, located without copying:
// its counts as stored and where each of its arrays lies in the block. The
// object model copies the arrays into its mesh list; the world model
// decodes them straight from the block.
#pragma once

#include <cstdint>
#include <optional>

struct MeshRecordArray {
    std::uint32_t at = 0;     // byte offset in the block
    std::uint32_t count = 0;  // elements, as many as lie whole in the block
};

struct MeshRecord {
    std::uint32_t offset = 0;  // where the record starts in the block
    std::int16_t center[3] = {0, 0, 0};
    std::int32_t radius = 0;
    std::int16_t numVertices = 0;
    std::int16_t numNormals = 0;  // > 0 normals, < 0 minus the number of shades
    std::int16_t numRectangles = 0;
    std::int16_t numTriangles = 0;
    MeshRecordArray vertices;    // 6 bytes each: int16 x, y, z
    MeshRecordArray normals;     // 6 bytes each
    MeshRecordArray shades;      // 2 bytes each
    MeshRecordArray rectangles;  // 12 bytes each: four vertex indices, texture, attributes
    MeshRecordArray triangles;   // 10 bytes each: three vertex indices, texture, attributes
    std::optional<std::uint16_t> alignWord;
    std::uint32_t end = 0;  // where the next record starts
};

inline constexpr std::uint32_t kMeshVertexBytes = 6;
inline constexpr std::uint32_t kMeshShadeBytes = 2;
inline constexpr std::uint32_t kMeshRectangleBytes = 12;
inline constexpr std::uint32_t kMeshTriangleBytes = 10;

// Locates the record that starts at `offset` of the `size` bytes at
// `block`; false when the block ends inside it. Records are padded to a
// multiple of four bytes from their start; a block that stops right
// before the padding loses nothing. Nothing outside the block is read.
bool ReadMeshRecord(const std::uint8_t* block, std::uint32_t size, std::uint32_t offset, MeshRecord* out);
