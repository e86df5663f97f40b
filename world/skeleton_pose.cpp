#include "skeleton_pose.h"

std::vector<Affine> PoseMeshes(const Vec3& firstOffset, const std::vector<Affine>& rotations,
                               const std::vector<MeshTreeLink>& links, std::size_t meshCount, std::size_t* emptyPop) {
    bool poppedEmpty = false;
    std::vector<Affine> posed;
    if (meshCount == 0) return posed;
    posed.reserve(meshCount);
    const auto rotation = [&](std::size_t mesh) { return mesh < rotations.size() ? rotations[mesh] : Affine{}; };
    posed.push_back(Translation(firstOffset) * rotation(0));

    std::vector<Affine> stack;
    for (std::size_t i = 1; i < meshCount; ++i) {
        Affine parent = posed[i - 1];
        Vec3 offset;
        if (i - 1 < links.size()) {
            const MeshTreeLink& link = links[i - 1];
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
        posed.push_back(parent * Translation(offset) * rotation(i));
    }
    return posed;
}
