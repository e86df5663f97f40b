// A small but complete level for the scene tests: solid-colour texture
// pages, square meshes facing the camera, a three-mesh moveable and a
// static mesh that shares one of its meshes.
#pragma once

#include <cstdint>
#include <vector>

#include "objects/tr_textura.h"
#include "written_level.h"

// Solid pages: red, green, blue (32-bit bytes B, G, R, A; 16-bit X1R5G5B5).
inline void AddSolidPages(level_writer::Level& level) {
    const uint32_t colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    const uint16_t words[3] = {0x7C00, 0x03E0, 0x001F};
    for (int page = 0; page < 3; ++page) {
        for (uint32_t i = 0; i < 256 * 256; ++i) {
            for (int b = 0; b < 4; ++b) level.tex32.push_back(static_cast<uint8_t>(colours[page] >> (8 * b)));
            level.tex16.push_back(static_cast<uint8_t>(words[page] & 0xFF));
            level.tex16.push_back(static_cast<uint8_t>(words[page] >> 8));
        }
    }
}

// A square of half size `half` level units facing a camera on +z once y
// is flipped, textured with object texture `texture`.
inline level_writer::Mesh Square(int16_t half, uint16_t texture) {
    level_writer::Mesh mesh;
    mesh.vertices = {{half, static_cast<int16_t>(-half), 0},
                     {static_cast<int16_t>(-half), static_cast<int16_t>(-half), 0},
                     {static_cast<int16_t>(-half), half, 0},
                     {half, half, 0}};
    level_writer::MeshRectangle face;
    face.vertices = {0, 1, 2, 3};
    face.texture = texture;
    mesh.rectangles = {face};
    return mesh;
}

// Meshes 0, 1, 2: red, green, blue squares of half size 50. Moveable 0
// uses all three: mesh 1 is 200 units along +x from mesh 0, mesh 2 200
// units up (level y is down). Moveable 1 hangs two meshes off mesh 0 with
// the stack. Static mesh 0 uses mesh 1.
inline level_writer::Level SceneLevel() {
    level_writer::Level level;
    AddSolidPages(level);
    level.objectTextures = {WholePage(0), WholePage(1), WholePage(2)};
    level.meshes = {Square(50, 0), Square(50, 1), Square(50, 2)};
    level.meshTrees = {0, 200, 0, 0,   0, static_cast<uint32_t>(-200), static_cast<uint32_t>(-200), 0, 2, 100, 0,
                       0, 1,   0, 100, 0};
    level_writer::Moveable three;
    three.numMeshes = 3;
    three.startingMesh = 0;
    three.meshTree = 0;
    level_writer::Moveable stacked;
    stacked.numMeshes = 3;
    stacked.startingMesh = 0;
    stacked.meshTree = 8;
    level.moveables = {three, stacked};
    level_writer::StaticMesh shared;
    shared.mesh = 1;
    level.staticMeshes = {shared};
    return level;
}
