// One node of the mesh list: a parsed mesh and the node after it.
#pragma once

#include <memory>

#include "tr_mesh.h"

struct MeshNode {
    std::unique_ptr<trMesh> mesh;
    MeshNode* next = nullptr;  // null at the tail
};
