// Places a moveable's meshes: the mesh tree says which mesh each one hangs
// off and at what offset, a keyframe gives each mesh's rotation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "affine.h"

namespace world {

// How mesh i (i >= 1) hangs off its parent: the mesh tree group i - 1.
struct MeshTreeLink {
    std::uint32_t flags = 0;  // bit 0: pop the parent; bit 1: push it (pop first)
    std::int32_t dx = 0, dy = 0, dz = 0;
};

// Each mesh's matrix in the moveable's own frame, one per entry of `out`.
// Mesh 0 is T(firstOffset) * R0; mesh i is parent * T(link) * Ri, where the
// parent is the previous mesh unless the link pops one from a stack (and a
// link that pushes leaves its parent on the stack). An empty stack keeps
// the previous mesh as parent; a mesh past the end of `links` hangs off the
// previous mesh with no offset, and a mesh past `rotations` is not turned.
// `stack` is working space (its contents are replaced), so that posing
// again and again allocates nothing. `emptyPop` (may be null) receives the
// first mesh whose link popped an empty stack, or stays as it was when
// none did. `parents`, when as long as `out`, receives each mesh's parent
// (-1 for mesh 0): the tree as an exporter keeps it.
void PoseMeshes(const Vec3& firstOffset, std::span<const Affine> rotations, std::span<const MeshTreeLink> links,
                std::span<Affine> out, std::vector<std::size_t>& stack, std::size_t* emptyPop = nullptr,
                std::span<std::int32_t> parents = {});

// The same into a new vector of `meshCount` matrices (and parents, when
// `parents` is not null).
std::vector<Affine> PoseMeshes(const Vec3& firstOffset, const std::vector<Affine>& rotations,
                               const std::vector<MeshTreeLink>& links, std::size_t meshCount,
                               std::size_t* emptyPop = nullptr, std::vector<std::int32_t>* parents = nullptr);

}  // namespace world
