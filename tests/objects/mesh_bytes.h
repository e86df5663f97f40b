// Builds mesh data blocks byte by byte, for meshes the level writer would
// not produce (negative counts, blocks cut short).
#pragma once

#include <cstdint>
#include <vector>

struct MeshBytes {
    std::vector<uint8_t> bytes;

    MeshBytes& I16(int16_t value) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
        return *this;
    }
    MeshBytes& I32(int32_t value) {
        I16(static_cast<int16_t>(value & 0xFFFF));
        return I16(static_cast<int16_t>((value >> 16) & 0xFFFF));
    }
    // Centre, radius and the vertex count.
    MeshBytes& Header(int16_t numVertices) { return I16(1).I16(2).I16(3).I32(500).I16(numVertices); }
    MeshBytes& Vertex(int16_t x, int16_t y, int16_t z) { return I16(x).I16(y).I16(z); }
    // A mesh with no vertices, normals or faces: 18 bytes and the alignment word.
    MeshBytes& EmptyMesh() { return Header(0).I16(0).I16(0).I16(0).I16(0x7777); }
};
