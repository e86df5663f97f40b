// A level that is cheap to store and costly to draw: its one moveable draws
// 256,000 quads that each cover far more than the screen (64 meshes that
// all name one mesh of 4,000 copies of the same large square, every other
// copy with its corners the other way round, so that from either side half
// of them face the camera). The file is a few KB; drawn in full, a software
// renderer would fill the screen a hundred thousand times for one frame.
#pragma once

#include <cstdint>
#include <vector>

#include "level_writer.h"

namespace fill_rate_level {

inline constexpr int kMeshUses = 64;
inline constexpr int kQuadsPerMesh = 4000;
inline constexpr int kQuads = kMeshUses * kQuadsPerMesh;

// Page 0 is red, and so is every quad.
inline level_writer::Level Build() {
    level_writer::Level level;
    level.numObjectPages = 1;
    for (int i = 0; i < 256 * 256; ++i) level.tex32.insert(level.tex32.end(), {0x00, 0x00, 0xFF, 0xFF});
    for (int i = 0; i < 256 * 256; ++i) level.tex16.insert(level.tex16.end(), {0x00, 0x7C});
    level_writer::ObjectTexture texture;
    texture.corners = {{{0, 8, 0, 8}, {0, 120, 0, 8}, {0, 120, 0, 120}, {0, 8, 0, 120}}};
    level.objectTextures = {texture};

    // 3000 level units are 1800 device units at zoom 6, where the screen is
    // about 580 across.
    level_writer::Mesh square;
    const std::int16_t h = 3000;
    const std::int16_t m = -3000;
    square.vertices = {{h, m, 0}, {m, m, 0}, {m, h, 0}, {h, h, 0}};
    square.normals = {{0, 0, 16384}, {0, 0, 16384}, {0, 0, 16384}, {0, 0, 16384}};
    for (int q = 0; q < kQuadsPerMesh; q += 2) {
        square.rectangles.push_back(level_writer::MeshRectangle{{0, 1, 2, 3}, 0, 0});
        square.rectangles.push_back(level_writer::MeshRectangle{{3, 2, 1, 0}, 0, 0});
    }
    level.meshes = {square};
    level.meshPointers = std::vector<std::uint32_t>(kMeshUses, 0);
    level.moveables = {{1, static_cast<std::uint16_t>(kMeshUses), 0, 0, 0, 0}};
    level.meshTrees.assign(4 * (kMeshUses - 1), 0);  // each mesh at its parent's place
    return level;
}

}  // namespace fill_rate_level
