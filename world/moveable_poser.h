// Poses moveables in their resting keyframe, each once, for the items
// that show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/tr_level.h"
#include "objects/lista_mesh.h"
#include "world.h"
#include "world_problems.h"

class MoveablePoser {
public:
    // Meshes posed over all moveables; a real level poses a few thousand.
    static constexpr std::size_t kMeshBudget = std::size_t{1} << 18;

    MoveablePoser(const trLevel& level, const Lista_Mesh* meshes, WorldProblems& problems);

    // The index in `poses` of moveable `moveable`'s pose, made on first use;
    // kMarker when none of its meshes resolves or the budget is spent.
    std::int32_t PoseOf(std::size_t moveable, std::vector<MoveablePose>& poses);

private:
    MoveablePose Pose(std::size_t moveable, std::size_t meshCount) const;

    const trLevel& level_;
    const Lista_Mesh* meshes_;
    WorldProblems& problems_;
    std::vector<std::int32_t> poseOf_;  // by moveable; kUnposed until asked
    std::size_t posedMeshes_ = 0;
};
