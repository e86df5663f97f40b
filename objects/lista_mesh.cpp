#include "lista_mesh.h"

Lista_Mesh::~Lista_Mesh() {
    for (auto& buffer : buffers) buffer.reset();
    for (auto& node : nodes) node.reset();
}

void Lista_Mesh::Add(std::unique_ptr<trMesh> mesh) {
    if (!mesh) return;
    auto node = std::make_unique<MeshNode>();
    const int32_t offset = mesh->dataOffset;
    node->mesh = std::move(mesh);
    MeshNode* added = node.get();
    if (tail) {
        tail->next = added;
    } else {
        head = added;
    }
    tail = added;
    nodes.push_back(std::move(node));
    firstPositionOfOffset.emplace(offset, count);  // keeps the first match
    ++count;
}

int32_t Lista_Mesh::GetMesh(int32_t position, trMesh** out) const {
    if (position < 0 || position >= count || out == nullptr) return 0;
    *out = nodes[position]->mesh.get();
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
