/*
 * Places each mesh of a moveable by walking its mesh-tree links in order, building each mesh's
 * matrix from its parent's and keeping a stack of saved parents for branches. The span form writes
 * into buffers the caller owns and reuses `stack` between calls. The vector form allocates those
 * buffers and forwards to it.
 */
#include "skeleton_pose.h"

#include <cassert>

namespace world {

void PoseMeshes(const Vec3& firstOffset, std::span<const Affine> rotations, std::span<const MeshTreeLink> links,
                std::span<Affine> out, std::vector<std::size_t>& stack, std::size_t* emptyPop,
                std::span<std::int32_t> parents) {
    assert(parents.empty() || parents.size() == out.size());
    // In builds without asserts, a parents span of the wrong length is ignored rather than
    // written.
    const bool keepParents = !parents.empty() && parents.size() == out.size();
    stack.clear();
    if (out.empty()) return;
    bool poppedEmpty = false;
    // A mesh with no rotation keeps its placement unturned.
    const auto turned = [&](const Affine& placed, std::size_t mesh) {
        return mesh < rotations.size() ? placed * rotations[mesh] : placed;
    };
    out[0] = turned(Translation(firstOffset), 0);
    if (keepParents) parents[0] = -1;
    for (std::size_t i = 1; i < out.size(); ++i) {
        // The parent is the previous mesh unless a pop replaces it.
        std::size_t parent = i - 1;
        Vec3 offset;
        if (i - 1 < links.size()) {
            const MeshTreeLink& link = links[i - 1];
            // The pop happens before the push, so a link with both flags (3) takes its parent from
            // the stack and puts the same parent back, letting several siblings hang off it.
            if ((link.flags & 1u) != 0) {
                if (!stack.empty()) {
                    parent = stack.back();
                    stack.pop_back();
                } else if (!poppedEmpty && emptyPop != nullptr) {
                    poppedEmpty = true;
                    *emptyPop = i;
                }
            }
            if ((link.flags & 2u) != 0) stack.push_back(parent);
            offset = Vec3{static_cast<float>(link.dx), static_cast<float>(link.dy), static_cast<float>(link.dz)};
        }
        // Every index on the stack and every parent is below i, so out[parent] is already placed.
        out[i] = turned(out[parent] * Translation(offset), i);
        if (keepParents) parents[i] = static_cast<std::int32_t>(parent);
    }
}

std::vector<Affine> PoseMeshes(const Vec3& firstOffset, const std::vector<Affine>& rotations,
                               const std::vector<MeshTreeLink>& links, std::size_t meshCount, std::size_t* emptyPop,
                               std::vector<std::int32_t>* parents) {
    std::vector<Affine> posed(meshCount);
    std::vector<std::size_t> stack;
    // Sized to meshCount so that the span matches `posed` and each mesh's parent is written.
    if (parents != nullptr) parents->assign(meshCount, -1);
    PoseMeshes(firstOffset, rotations, links, posed, stack, emptyPop,
               parents != nullptr ? std::span<std::int32_t>(*parents) : std::span<std::int32_t>());
    return posed;
}

}  // namespace world
