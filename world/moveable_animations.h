// A moveable's animations as plain data: each animation's record and its
// keyframes decoded into turns (quaternions) and offsets, with the mesh
// tree they hang on. DecodeAnimations (animation_decoder.h) makes it;
// PoseAtTick (animation_pose.h) turns it into one matrix per mesh.
//
// Ticks of an animation count from 0 (its first, the record's frameStart)
// to LastTick() (its frameEnd); keyframe k stands at tick k * frameRate.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "affine.h"
#include "quaternion.h"
#include "skeleton_pose.h"

namespace world {

struct AnimationClip {
    std::uint32_t index = 0;  // in the level's animations
    // As stored.
    std::uint32_t frameOffset = 0;  // bytes into the frames
    std::uint8_t frameRate = 0;     // ticks from one keyframe to the next
    std::uint8_t frameSize = 0;     // words per keyframe
    std::uint16_t state = 0;
    std::uint16_t frameStart = 0, frameEnd = 0;      // the game's tick numbers, inclusive
    std::uint16_t nextAnimation = 0, nextFrame = 0;  // what the game plays after it (a level index, a tick number)
    // nextAnimation among the moveable's animations; -1 when it is not one
    // of them (or past the level's animations).
    std::int32_t nextClip = -1;
    // Keyframes the record claims; of them the first `goodKeyframes` were
    // read whole, and a tick past them shows the last good one (or the
    // resting keyframe when none is good).
    std::uint32_t keyframeCount = 0;
    std::uint32_t goodKeyframes = 0;
    std::uint32_t firstKeyframe = 0;  // its keyframe 0 in MoveableAnimations' keyframes

    std::uint32_t LastTick() const { return frameEnd >= frameStart ? std::uint32_t{frameEnd} - frameStart : 0; }
};

// One keyframe: the first mesh's offset and each mesh's turn.
struct KeyframeView {
    std::array<std::int16_t, 6> bounds{};  // min x, max x, min y, max y, min z, max z
    Vec3 offset;
    std::span<const Quaternion> rotations;  // one per mesh
};

struct MoveableAnimations {
    std::uint32_t moveable = 0;
    std::uint32_t meshCount = 0;
    std::uint32_t firstAnimation = 0;  // the level index of clips[0]
    std::vector<AnimationClip> clips;
    std::vector<MeshTreeLink> links;  // the mesh tree: mesh i >= 1 hangs by links[i - 1]

    // Every keyframe, keyframe 0 the resting one (the moveable's
    // frameOffset; meshes it does not reach are not turned): bounds and
    // offset per keyframe, meshCount turns per keyframe.
    std::vector<std::array<std::int16_t, 6>> bounds;
    std::vector<Vec3> offsets;
    std::vector<Quaternion> rotations;

    std::size_t KeyframeCount() const { return offsets.size(); }
    KeyframeView Keyframe(std::size_t keyframe) const {
        return KeyframeView{bounds[keyframe], offsets[keyframe],
                            std::span<const Quaternion>(rotations).subspan(keyframe * meshCount, meshCount)};
    }
    // Keyframe k of clip `clip` as shown: the last good one for a k past
    // them, the resting keyframe for a clip without any.
    std::size_t ClipKeyframe(std::size_t clip, std::size_t k) const {
        const AnimationClip& c = clips[clip];
        if (c.goodKeyframes == 0) return 0;
        return c.firstKeyframe + (k < c.goodKeyframes ? k : c.goodKeyframes - 1);
    }
};

}  // namespace world
