// The drawable form of one moveable: the list position and offset of each
// of its meshes, worked out once from the level's mesh tree, drawn with
// the camera transform. Borrows the level and the mesh list.
#pragma once

#include <cstdint>
#include <vector>

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "lista_mesh.h"
#include "render/dx_device8.h"
#include "tr_mesh.h"

class trMoveableD3D {
public:
    static constexpr size_t kStackDepth = 5;

    // `meshList` may be null (a level without meshes): nothing is drawn then.
    trMoveableD3D(const trLevel* level, int32_t moveableIndex, const Lista_Mesh* meshList);

    // The mesh count, or E_FAIL without a level or for a moveable the level
    // does not have (then nothing is drawn).
    int32_t BuildSkeleton(ProblemList* problems = nullptr);
    // Draws every mesh with its own transform; returns the mesh count.
    int32_t Draw(dxDevice8* device, int32_t panX, int32_t panY, int32_t rotY, int32_t rotX, int32_t zoom);

    int32_t GetNumMeshes() const { return numMeshes; }
    const std::vector<int32_t>& GetMeshIndices() const { return meshIndices; }
    const std::vector<trMeshVertex>& GetOffsets() const { return offsets; }

private:
    const trLevel* level;
    const Lista_Mesh* meshList;
    int32_t numMeshes = 0;
    std::vector<int32_t> meshIndices;
    std::vector<trMeshVertex> offsets;
    int32_t moveableIndex;
};
