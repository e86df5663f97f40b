// A moveable posed at any tick of one of its animations: one matrix per
// mesh, in the moveable's own frame (as PosedMesh::transform; an item's
// transform goes before it). The turns between the two keyframes around
// the tick are slerped, the first mesh's offset blended linearly; the mesh
// tree is walked by PoseMeshes.
#pragma once

#include <cstddef>
#include <vector>

#include "affine.h"
#include "moveable_animations.h"

namespace world {

// Working space kept between poses: once it has grown to a moveable's
// meshes, posing allocates nothing.
struct PoseScratch {
    std::vector<Quaternion> turns;
    std::vector<Affine> rotations;
    std::vector<std::size_t> stack;
};

// Poses clip `clip` (below animations.clips.size()) at `tick`, clamped to
// 0..LastTick(), into `out` (resized to meshCount). A clip without a good
// keyframe shows the resting pose; past its good keyframes, the last one.
void PoseAtTick(const MoveableAnimations& animations, std::size_t clip, float tick, PoseScratch& scratch,
                std::vector<Affine>& out);

// The turns (one per mesh, into `turns`) and the first mesh's offset that
// PoseAtTick poses clip `clip` with at `tick`: what an export keys.
void TurnsAtTick(const MoveableAnimations& animations, std::size_t clip, float tick, std::vector<Quaternion>& turns,
                 Vec3* offset);

// Poses keyframe `keyframe` (below KeyframeCount(); 0 is the resting
// keyframe) into `out`.
void PoseKeyframe(const MoveableAnimations& animations, std::size_t keyframe, PoseScratch& scratch,
                  std::vector<Affine>& out);

// Where the game goes on after the last tick of clip `clip`: its next
// clip and the tick in it. False when the next animation is not one of the
// moveable's.
struct ClipTick {
    std::size_t clip = 0;
    float tick = 0;
};
bool FollowingTick(const MoveableAnimations& animations, std::size_t clip, ClipTick* next);

}  // namespace world
