// The drawable form of one static mesh: the list position of its single
// mesh, drawn with the camera transform. Borrows the level and the list.
#pragma once

#include <cstdint>

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "lista_mesh.h"
#include "render/dx_device8.h"

class trStaticMeshD3D {
public:
    // `meshList` may be null (a level without meshes): nothing is drawn then.
    trStaticMeshD3D(const trLevel* level, int32_t staticMeshIndex, const Lista_Mesh* meshList);

    // 0 without a level; 1 when the mesh was found, else -1.
    int32_t FindMesh(ProblemList* problems = nullptr);
    // Always 1; draws nothing while the mesh is not found.
    int32_t Draw(dxDevice8* device, int32_t panX, int32_t panY, int32_t rotY, int32_t rotX, int32_t zoom);

    int32_t GetMeshIndex() const { return meshIndex; }

private:
    const trLevel* level;
    const Lista_Mesh* meshList;
    int32_t staticMeshIndex;
    int32_t meshIndex = -1;
};
