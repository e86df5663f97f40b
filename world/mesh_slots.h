// From a slot of the level's mesh pointers to a position in the mesh list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/tr_level.h"
#include "level_reading.h"
#include "objects/lista_mesh.h"

// The position of the mesh that pointer `slot` names, or -1 when the slot
// does not exist or its pointer names no mesh start.
inline std::int32_t MeshPositionOfSlot(const trLevel& level, const Lista_Mesh* meshes, std::size_t slot) {
    if (meshes == nullptr || slot >= world_reading::Held(level.meshPointers, level.numMeshPointers)) return -1;
    const std::uint32_t pointer = level.meshPointers[slot];
    // Offsets past the int32 range name no mesh: the list's offsets are int32.
    if (pointer > 0x7FFFFFFFu) return -1;
    return meshes->FindByOffset(static_cast<std::int32_t>(pointer));
}
