// The kinds of problem the object model reports in a ProblemList: what
// was wrong in a level's objects and how it was handled, in words a user
// understands. Each is one line of the list, with its count and first case.
// The kinds met in meshes are shared with the world model.
#pragma once

#include <string_view>

#include "level/mesh_problem_kinds.h"

namespace model_problem {
using mesh_problem::kFacePageMissing;
using mesh_problem::kFaceTextureMissing;
using mesh_problem::kFaceVertexMissing;
using mesh_problem::kMeshBlockTooLong;
using mesh_problem::kMeshBlockTruncated;
inline constexpr std::string_view kPageNotMade =
    "Texture page could not be made on the graphics device: its faces are drawn without texture";
inline constexpr std::string_view kTex32PartialPage =
    "32-bit texture data is not a whole number of pages: the bytes after the last whole page are not used";
inline constexpr std::string_view kTex16Short =
    "16-bit texture data holds fewer pages than the 32-bit data: the missing parts are black";
inline constexpr std::string_view kMoveableMissing = "Moveable does not exist in the level: nothing drawn";
using mesh_problem::kMeshPointerUnresolved;
using mesh_problem::kMeshSlotMissing;
using mesh_problem::kMeshTreeMissing;
inline constexpr std::string_view kMeshTreeBadFlags =
    "Mesh tree entry has unknown flags: mesh placed at the previous mesh's position";
inline constexpr std::string_view kMeshTreeStackFull =
    "Mesh tree nests deeper than 5 levels: the extra level is not remembered";
using mesh_problem::kMeshTreeStackEmpty;
inline constexpr std::string_view kSkeletonBudgetSpent =
    "Moveables claim more meshes than a level can use: the moveables past the limit are not drawn";
inline constexpr std::string_view kStaticMeshMissing = "Static mesh does not exist in the level: nothing drawn";
}  // namespace model_problem
