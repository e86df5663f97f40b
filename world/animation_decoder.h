// Decodes a moveable's animations (moveable_animations.h) from the level
// record, checking every field: what does not hold shows the resting
// pose or the last good keyframe, and is reported once per kind
// (world_problems.h).
#pragma once

#include <cstddef>
#include <vector>

#include "animation_ranges.h"
#include "level/problem_list.h"
#include "level/tr_level.h"
#include "moveable_animations.h"
#include "world_problems.h"

namespace world {

// Keyframes decoded for one moveable at most, each counted as its turns
// (16 bytes each) and one for its offset; a real level's largest moveable
// holds a few hundred thousand.
inline constexpr std::size_t kAnimationRotationBudget = std::size_t{1} << 21;

// The animations of moveable `moveable` (which must exist), with `ranges`
// the level's (AnimationRanges). Time and memory are linear in the words
// of its keyframes, up to kAnimationRotationBudget turns. The resting
// keyframe's and mesh tree's own problems are left to the pose decode
// (MoveablePoser), which reports them for every posed moveable.
MoveableAnimations DecodeAnimations(const trLevel& level, const std::vector<AnimationRange>& ranges,
                                    std::size_t moveable, WorldProblems& problems);
MoveableAnimations DecodeAnimations(const trLevel& level, std::size_t moveable,
                                    ProblemList& problems = ProblemList::Discarded());

// The record of animation `index` (below the level's animations) as it
// stands, its next clip and keyframe count worked out for a moveable of
// animations `range`; no keyframe is read (firstKeyframe and goodKeyframes
// stay 0).
AnimationClip ReadAnimationRecord(const trLevel& level, std::uint32_t index, const AnimationRange& range);

// Reports what decoding every moveable's animations would report, keeping
// nothing: for the world decode, which lists a level's problems. Reads each
// keyframe's words (no turn is computed), up to a bound on the words of a
// whole level; past it only the records are checked.
void ReportAnimationProblems(const trLevel& level, WorldProblems& problems);

}  // namespace world
