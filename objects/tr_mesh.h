// One mesh of the level's mesh data block, as parsed: counts as stored and
// the arrays they describe. An array the counts leave out is empty.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Serves for vertices, normals and skeleton offsets.
struct trMeshVertex {
    int16_t x, y, z;
};

struct trMeshRectangle {
    uint16_t vertices[4];  // corners 0..3 in stored order
    uint16_t texture;      // index into the level's object textures
    uint16_t attributes;
};

struct trMeshTriangle {
    uint16_t vertices[3];
    uint16_t texture;
    uint16_t attributes;
};

static_assert(sizeof(trMeshVertex) == 6);
static_assert(sizeof(trMeshRectangle) == 12);
static_assert(sizeof(trMeshTriangle) == 10);

struct trMesh {
    int32_t dataOffset = 0;  // byte offset of the mesh in the mesh data block
    trMeshVertex center{};
    int32_t radius = 0;
    int16_t numVertices = 0;
    std::vector<trMeshVertex> vertices;
    int16_t numNormals = 0;  // > 0 normals, < 0 minus the number of shades
    std::vector<trMeshVertex> normals;
    std::vector<int16_t> shades;
    int16_t numRectangles = 0;
    std::vector<trMeshRectangle> rectangles;
    int16_t numTriangles = 0;
    std::vector<trMeshTriangle> triangles;
    std::optional<uint16_t> alignWord;
};
