/*
 * Keeps meshes in an array in the order they are added, with a map from data offset to the first
 * position that holds it.
 */
#include "lista_mesh.h"

void Lista_Mesh::Add(std::unique_ptr<trMesh> mesh) {
    if (!mesh) return;
    const int32_t offset = mesh->dataOffset;
    nodes.push_back(MeshNode{std::move(mesh)});
    // emplace leaves an existing key alone, so a repeated offset keeps its earlier position; count
    // still equals the new node's index here.
    firstPositionOfOffset.emplace(offset, count);  // keeps the first match
    ++count;
}

int32_t Lista_Mesh::GetMesh(int32_t position, trMesh** out) const {
    if (position < 0 || position >= count || out == nullptr) return 0;
    *out = nodes[position].mesh.get();
    return 1;
}

int32_t Lista_Mesh::FindByOffset(int32_t offset) const {
    auto found = firstPositionOfOffset.find(offset);
    return found == firstPositionOfOffset.end() ? -1 : found->second;
}

dxBufferTextura* Lista_Mesh::GetBuffer(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= buffers.size()) return nullptr;
    return buffers[position].get();
}
