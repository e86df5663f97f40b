// A moveable's animations as glTF animations over the nodes of its parts:
// each clip keyed at its keyframes' ticks (and its last tick), one rotation
// channel per part and the first part's translation, LINEAR, at 30 ticks
// a second, named "<animation> state <state>" with the level's indices in
// `extras`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "export_stages.h"
#include "gltf_buffer.h"
#include "level/problem_list.h"
#include "world/moveable_animations.h"

namespace gltf_export {

inline constexpr double kTicksPerSecond = 30.0;

// Turns keyed over one export at most (16 bytes each): a real level's
// largest moveable keys a few hundred thousand, a small hostile file could
// claim billions.
inline constexpr std::size_t kExportedTurnBudget = std::size_t{1} << 21;
// Channels over one export at most, each with its sampler, accessor and
// view (about a kilobyte of model and JSON): the player's figure, a real
// level's largest, has a few hundred animations of 16 channels; a small
// hostile file can claim 63 animations of 32,769.
inline constexpr std::size_t kExportedChannelBudget = std::size_t{1} << 15;

namespace problem {
inline constexpr std::string_view kAnimationsPastBudget =
    "Moveable's animations hold more keys or channels than one export holds: the animations past the limit are left "
    "out";
}  // namespace problem

// The ticks a clip is keyed at, ascending: its good keyframes' (0,
// frameRate, ...) and its last (past its last good keyframe the pose
// holds); 0 and the last alone for a clip that shows the resting pose.
std::vector<std::uint32_t> ClipKeyTicks(const world::AnimationClip& clip);

// `partNodes` holds the node of each of the moveable's meshes (meshCount of
// them). `objectId` is the moveable's, when known. Clips past
// kExportedTurnBudget or kExportedChannelBudget are left out and listed in
// `problems`. `stages` (may be null) is told each clip made.
void AddGltfAnimations(ModelArrays& arrays, GltfBuffer& buffer, const world::MoveableAnimations& animations,
                       const std::vector<int>& partNodes, std::optional<std::uint32_t> objectId, ProblemList& problems,
                       const ExportStages* stages = nullptr);

}  // namespace gltf_export
