// One node of the mesh list: a parsed mesh; its position in the list names it.
#pragma once

#include <memory>

#include "tr_mesh.h"

struct MeshNode {
    std::unique_ptr<trMesh> mesh;
};
