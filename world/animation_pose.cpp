/*
 * Turns a moveable's stored keyframes into matrices, one for each mesh. TurnsAtTick finds the two
 * keyframes around a tick and blends their turns and offset. PoseKeyframe copies one keyframe's
 * turns without blending. Both paths end in PoseTurns, which turns each quaternion into a matrix
 * and walks the mesh links with PoseMeshes. PoseScratch carries the turns, the rotation matrices
 * and the walk stack between these steps, so scratch.turns must be filled before PoseTurns reads
 * it. FollowingTick maps a clip's stored next frame to a tick in the clip that follows.
 */
#include "animation_pose.h"

#include <algorithm>
#include <cmath>

namespace world {

namespace {

// Reads scratch.turns[i] for every i below meshCount, so the caller must have filled that many.
// Rotations and out are both resized to meshCount to match the link walk.
void PoseTurns(const MoveableAnimations& animations, const Vec3& offset, PoseScratch& scratch,
               std::vector<Affine>& out) {
    const std::size_t meshes = animations.meshCount;
    scratch.rotations.resize(meshes);
    for (std::size_t i = 0; i < meshes; ++i) scratch.rotations[i] = QuaternionMatrix(scratch.turns[i]);
    out.resize(meshes);
    PoseMeshes(offset, scratch.rotations, animations.links, out, scratch.stack);
}

}  // namespace

void PoseKeyframe(const MoveableAnimations& animations, std::size_t keyframe, PoseScratch& scratch,
                  std::vector<Affine>& out) {
    const KeyframeView view = animations.Keyframe(keyframe);
    scratch.turns.assign(view.rotations.begin(), view.rotations.end());
    PoseTurns(animations, view.offset, scratch, out);
}

void TurnsAtTick(const MoveableAnimations& animations, std::size_t clip, float tick, std::vector<Quaternion>& turns,
                 Vec3* offset) {
    const AnimationClip& c = animations.clips[clip];
    // With no good keyframe or a zero frame rate, the division below can't be done, so keyframe 0,
    // the resting one, is used instead.
    if (c.goodKeyframes == 0 || c.frameRate == 0) {
        const KeyframeView rest = animations.Keyframe(0);
        turns.assign(rest.rotations.begin(), rest.rotations.end());
        *offset = rest.offset;
        return;
    }
    // A NaN or infinite tick becomes 0 before the clamp, because clamp can't order a NaN.
    const float t = std::clamp(std::isfinite(tick) ? tick : 0.0f, 0.0f, static_cast<float>(c.LastTick()));
    // With a frameRate of 4, tick 9.0 gives keyframe k = 2 and a fraction of (9 - 8) / 4 = 0.25.
    const auto k = static_cast<std::size_t>(t / c.frameRate);
    const float fraction = (t - static_cast<float>(k * c.frameRate)) / c.frameRate;
    const KeyframeView from = animations.Keyframe(animations.ClipKeyframe(clip, k));
    // At the clip's last keyframe both ends are the same keyframe, so the blend holds that pose.
    const KeyframeView to = animations.Keyframe(animations.ClipKeyframe(clip, k + 1 < c.keyframeCount ? k + 1 : k));
    const std::size_t meshes = animations.meshCount;
    turns.resize(meshes);
    for (std::size_t i = 0; i < meshes; ++i) turns[i] = Slerp(from.rotations[i], to.rotations[i], fraction);
    *offset = from.offset + (to.offset - from.offset) * fraction;
}

void PoseAtTick(const MoveableAnimations& animations, std::size_t clip, float tick, PoseScratch& scratch,
                std::vector<Affine>& out) {
    Vec3 offset;
    TurnsAtTick(animations, clip, tick, scratch.turns, &offset);
    PoseTurns(animations, offset, scratch, out);
}

bool FollowingTick(const MoveableAnimations& animations, std::size_t clip, ClipTick* next) {
    const AnimationClip& c = animations.clips[clip];
    // A negative nextClip means there is no following animation.
    if (c.nextClip < 0) return false;
    const AnimationClip& following = animations.clips[static_cast<std::size_t>(c.nextClip)];
    next->clip = static_cast<std::size_t>(c.nextClip);
    // The stored next frame is the game's tick number; one outside the
    // following animation starts it from its first tick.
    next->tick = c.nextFrame >= following.frameStart && c.nextFrame <= following.frameEnd
                     ? static_cast<float>(c.nextFrame - following.frameStart)
                     : 0.0f;
    return true;
}

}  // namespace world
