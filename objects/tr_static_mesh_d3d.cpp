/*
 * Resolves one static mesh of the level to a single position in the mesh list, and draws that mesh
 * with the camera transform. FindMesh must run before Draw. It follows the static mesh's mesh
 * field to a pointer slot, and then to a byte offset that the mesh list looks up. Each step that
 * fails is reported to an optional ProblemList. Draw uses only the stored meshIndex.
 */
#include "tr_static_mesh_d3d.h"

#include <string>

#include "model_problem_kinds.h"

trStaticMeshD3D::trStaticMeshD3D(const trLevel* source, int32_t index, const Lista_Mesh* meshes)
    : level(source), meshList(meshes), staticMeshIndex(index) {}

int32_t trStaticMeshD3D::FindMesh(ProblemList* problems) {
    if (level == nullptr) return 0;
    // Named only when a problem is reported.
    const auto who = [this] { return "static mesh " + std::to_string(staticMeshIndex); };
    const size_t staticCount = HeldCount(level->staticMeshes, level->numStaticMeshes);
    // Reset first, so a later call that fails clears an earlier result.
    meshIndex = -1;
    if (staticMeshIndex < 0 || static_cast<size_t>(staticMeshIndex) >= staticCount) {
        if (problems) problems->Add(model_problem::kStaticMeshMissing, who);
        return meshIndex;
    }
    // The slot is unsigned, so only its upper bound needs checking.
    const uint16_t slot = level->staticMeshes[staticMeshIndex].mesh;
    const size_t pointerCount = HeldCount(level->meshPointers, level->numMeshPointers);
    if (slot >= pointerCount) {
        if (problems) {
            problems->Add(model_problem::kMeshSlotMissing, [&] {
                return who() + ": pointer " + std::to_string(slot) + " of " + std::to_string(pointerCount);
            });
        }
        return meshIndex;
    }
    const uint32_t pointer = level->meshPointers[slot];
    // Without a mesh list, meshIndex stays -1 and nothing is reported, so the call returns -1.
    if (meshList) meshIndex = meshList->FindByOffset(static_cast<int32_t>(pointer));
    if (meshIndex < 0 && meshList && problems) {
        problems->Add(model_problem::kMeshPointerUnresolved,
                      [&] { return who() + ": byte offset " + std::to_string(pointer); });
    }
    // A list position found, such as 7, is returned as 1.
    return meshIndex >= 0 ? 1 : meshIndex;
}

// Unlike a moveable's meshes, no per-mesh offset follows the camera calls.
int32_t trStaticMeshD3D::Draw(dxDevice8* device, int32_t panX, int32_t panY, int32_t rotY, int32_t rotX, int32_t zoom) {
    dxBufferTextura* buffer = meshList ? meshList->GetBuffer(meshIndex) : nullptr;
    if (buffer == nullptr || device == nullptr) return 1;
    buffer->Translate(static_cast<float>(panX), static_cast<float>(panY), 0.0f);
    buffer->RotateY(static_cast<float>(rotY));
    buffer->RotateX(static_cast<float>(rotX));
    buffer->Scale(static_cast<float>(zoom));
    device->DrawBuffer(buffer, 0);
    return 1;
}
