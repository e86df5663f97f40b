// Everything built from a loaded level for drawing: the mesh list with its
// buffers, the texture pages and the drawable objects, plus the problems
// found on the way. The GUI, the headless renderer, the fuzzer and the
// benchmark all build it the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "lista_mesh.h"
#include "render/dx_device8.h"
#include "render/dx_main.h"
#include "tr_moveable_d3d.h"
#include "tr_static_mesh_d3d.h"
#include "tr_textura.h"

// Members are destroyed in reverse order: the objects before the list they
// borrow. The list's polygons hold page textures without using them when
// they go, so the list and the pages may go in either order. Destroy the
// scene before the device its resources came from.
struct LevelScene {
    std::unique_ptr<Lista_Mesh> meshes;  // null when the mesh data is empty
    std::unique_ptr<trTextura> textures;
    std::vector<std::unique_ptr<trMoveableD3D>> moveables;
    std::vector<std::unique_ptr<trStaticMeshD3D>> staticMeshes;
    ProblemList problems;

    // Releases everything, in the order of destruction.
    void Clear();
};

struct LevelSceneHooks {
    // After the mesh data is parsed, with the number of meshes (0 without a list).
    std::function<void(int meshCount)> meshesParsed;
    // Before the texture pages are made, with whether they will be 32-bit.
    std::function<void(bool use32Bit)> beforePages;
};

// The level's mesh list alone, parsed from its mesh data block (no more
// of it than the level data holds); null when the block is empty. What is
// wrong is added to `problems`.
std::unique_ptr<Lista_Mesh> ParseLevelMeshes(const trLevel& level, ProblemList& problems);

// Builds *out afresh from `level`; what *out held before is released first.
// `main` and `device` may be null: the objects are still made, nothing is
// uploaded and drawing them draws nothing.
void BuildLevelScene(trLevel* level, dxMain* main, dxDevice8* device, LevelScene* out,
                     const LevelSceneHooks& hooks = {});

// Builds *out afresh from the level's data alone, for reports: no device is
// involved, and the texture pages are checked as a device that makes every
// 32-bit page would find them.
void BuildLevelData(trLevel* level, LevelScene* out);
