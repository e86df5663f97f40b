// Poses moveables in their resting keyframe, each once, for the items
// that show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/tr_level.h"
#include "mesh_block.h"
#include "skeleton_pose.h"
#include "world.h"
#include "world_problems.h"

namespace world {

class MoveablePoser {
public:
    // Meshes posed over all moveables; a real level poses a few thousand.
    static constexpr std::size_t kMeshBudget = std::size_t{1} << 18;

    MoveablePoser(const trLevel& level, const MeshBlock& meshes, WorldProblems& problems);

    // The index in `poses` of moveable `moveable`'s pose, made on first use;
    // kMarker when none of its meshes resolves or the budget is spent. The
    // problems of its mesh pointers and mesh tree are reported then.
    std::int32_t PoseOf(std::size_t moveable, std::vector<MoveablePose>& poses);

private:
    MoveablePose Pose(std::size_t moveable, std::size_t meshCount) const;

    const trLevel& level_;
    const MeshBlock& meshes_;
    WorldProblems& problems_;
    std::vector<std::int32_t> poseOf_;  // by moveable; kUnposed until asked
    std::size_t posedMeshes_ = 0;
};

}  // namespace world
