// The level's meshes in stored order, and one textured vertex buffer per
// mesh once the buffers are built. A mesh is named by its position in the
// list. The nodes sit in an array and an index maps data offsets to
// positions, so no lookup walks the list.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "mesh_node.h"
#include "render/dx_buffer_textura.h"
#include "render/dx_device8.h"

class trTextura;

class Lista_Mesh {
public:
    Lista_Mesh() = default;
    Lista_Mesh(const Lista_Mesh&) = delete;
    Lista_Mesh& operator=(const Lista_Mesh&) = delete;

    // Appends at the tail and takes ownership; a null record is ignored.
    void Add(std::unique_ptr<trMesh> mesh);
    // 1 and the record in *out when the position exists, else 0 and *out untouched.
    int32_t GetMesh(int32_t position, trMesh** out) const;
    // Position of the first mesh starting at `offset`, or -1.
    int32_t FindByOffset(int32_t offset) const;
    int32_t GetCount() const { return count; }
    // The buffer at a position; null for a position outside the list or
    // before the buffers are built.
    dxBufferTextura* GetBuffer(int32_t position) const;

    // One uploaded buffer per mesh, faces textured from `pages` (may be
    // null: no textures). E_FAIL for a list without meshes.
    HRESULT BuildMeshBuffers(dxDevice8* device, const trTextura* pages, const trLevel& level,
                             ProblemList* problems = nullptr);

private:
    int32_t count = 0;
    // Entry i is the node at position i.
    std::vector<MeshNode> nodes;
    std::unordered_map<int32_t, int32_t> firstPositionOfOffset;
    // Declared last so that the device resources go first.
    std::vector<std::unique_ptr<dxBufferTextura>> buffers;
};
