/*
 * Decodes one moveable's animation clips and keyframes from the level's frame words. AnimationWalk
 * serves both DecodeAnimations, which keeps each keyframe's turns as quaternions with its bounds
 * and offset, and ReportAnimationProblems, which passes a null output and only checks under a word
 * budget shared by the whole level. DecodeAnimations puts the resting keyframe first, at index 0,
 * then appends each clip's keyframes, with clip.firstKeyframe pointing at its first.
 */
#include "animation_decoder.h"

#include <algorithm>
#include <string>

#include "keyframe.h"
#include "level_reading.h"
#include "mesh_tree_links.h"
#include "records/record_array.h"
#include "records/record_types.h"

namespace world {

namespace {

using reading::Held;

// Rotation words read while checking a whole level's animations: many
// animations may claim the same frames, and a small file could otherwise
// ask for minutes of reading.
constexpr std::size_t kCheckedWordBudget = std::size_t{1} << 24;

// Walks one moveable's animations, reporting what does not hold; when
// `out` is not null, keeps them with their keyframes' turns.
class AnimationWalk {
public:
    // frameWords_ is the count of frame words actually held, which bounds every keyframe read.
    AnimationWalk(const trLevel& level, std::size_t moveable, WorldProblems& problems, std::size_t* wordBudget)
        : level_(level),
          moveable_(moveable),
          meshCount_(level.moveables[moveable].numMeshes),
          frameWords_(Held(level.frames, level.numFrames)),
          problems_(problems),
          wordBudget_(wordBudget) {}

    // Only an Owned range is read. A missing or shared range is reported and yields no clips.
    void Walk(const AnimationRange& range, MoveableAnimations* out) {
        if (range.status == AnimationRange::Status::PastTheEnd) {
            problems_.Report(problem::kAnimationMissing, [&] {
                return Moveable() + ": animation " + std::to_string(level_.moveables[moveable_].animation) + " of " +
                       std::to_string(Held(level_.animations, level_.numAnimations));
            });
        } else if (range.status == AnimationRange::Status::Shared) {
            problems_.Report(problem::kAnimationRangeShared, [&] {
                return Moveable() + ": animation " + std::to_string(level_.moveables[moveable_].animation) +
                       " is moveable " + std::to_string(range.owner) + "'s";
            });
        }
        if (range.status != AnimationRange::Status::Owned) return;
        if (out != nullptr) {
            out->firstAnimation = range.first;
            out->clips.reserve(range.Count());
        }
        for (std::uint32_t index = range.first; index < range.end; ++index) {
            AnimationClip clip = ReadAnimationRecord(level_, index, range);
            CheckRecord(clip);
            // Set before reading, so it indexes the first keyframe this clip appends.
            if (out != nullptr) clip.firstKeyframe = static_cast<std::uint32_t>(out->KeyframeCount());
            clip.goodKeyframes = ReadKeyframes(clip, out);
            if (out != nullptr) out->clips.push_back(clip);
        }
    }

private:
    std::string Moveable() const { return "moveable " + std::to_string(moveable_); }
    std::string Of(const AnimationClip& clip) const {
        return "animation " + std::to_string(clip.index) + " (" + Moveable() + ")";
    }

    void CheckRecord(const AnimationClip& clip) {
        const std::size_t animations = Held(level_.animations, level_.numAnimations);
        if (clip.frameRate == 0) problems_.Report(problem::kAnimationFrameRateZero, [&] { return Of(clip); });
        if (clip.frameEnd < clip.frameStart) {
            problems_.Report(problem::kAnimationTicksReversed, [&] {
                return Of(clip) + ": ticks " + std::to_string(clip.frameStart) + " to " + std::to_string(clip.frameEnd);
            });
        }
        if (clip.nextAnimation >= animations) {
            problems_.Report(problem::kAnimationNextMissing, [&] {
                return Of(clip) + ": next " + std::to_string(clip.nextAnimation) + " of " + std::to_string(animations);
            });
        }
    }

    // Reads the clip's keyframes up to the first that does not hold;
    // returns how many were good.
    std::uint32_t ReadKeyframes(const AnimationClip& clip, MoveableAnimations* out) {
        // ReadAnimationRecord leaves the count at 0 when the frame rate is 0 or the ticks are
        // reversed.
        if (clip.keyframeCount == 0) return 0;
        // Each keyframe needs its header plus at least one word per mesh.
        if (clip.frameSize < kKeyframeHeaderWords + meshCount_) {
            ReportSmall(clip, "holds " + std::to_string(clip.frameSize) + " words, the meshes need at least " +
                                  std::to_string(kKeyframeHeaderWords + meshCount_));
            return 0;
        }
        // frameOffset is in bytes, halved here to 16-bit words.
        const std::uint64_t firstWord = clip.frameOffset / 2;
        // The keyframes that lie inside the frames.
        const std::uint64_t inside =
            firstWord + clip.frameSize <= frameWords_ ? (frameWords_ - firstWord) / clip.frameSize : 0;
        const auto whole = static_cast<std::uint32_t>(std::min<std::uint64_t>(inside, clip.keyframeCount));
        for (std::uint32_t k = 0; k < whole; ++k) {
            // Past the checking budget, only where the keyframes end is checked.
            if (out == nullptr && *wordBudget_ < clip.frameSize) break;
            const std::uint64_t start = firstWord + std::uint64_t{k} * clip.frameSize;
            // Each keyframe counts as its mesh turns plus one, so 10 meshes cost 11. The already
            // kept keyframes include the resting one.
            if (out != nullptr && (out->KeyframeCount() + 1) * (meshCount_ + 1) > kAnimationRotationBudget) {
                problems_.Report(problem::kAnimationBudgetSpent, [&] { return Of(clip); });
                // The k keyframes read before this one stay.
                return k;
            }
            if (!ReadKeyframeAt(static_cast<std::size_t>(start), clip.frameSize, out)) {
                ReportSmall(clip, "keyframe " + std::to_string(k) + "'s turns run past its " +
                                      std::to_string(clip.frameSize) + " words");
                return k;
            }
        }
        // Reported only when the frames hold fewer keyframes than the ticks ask for.
        if (whole < clip.keyframeCount) {
            problems_.Report(problem::kAnimationFramesPast, [&] {
                return Of(clip) + ": keyframe " + std::to_string(whole) + " at word " +
                       std::to_string(firstWord + std::uint64_t{whole} * clip.frameSize) + " of " +
                       std::to_string(frameWords_);
            });
        }
        return whole;
    }

    void ReportSmall(const AnimationClip& clip, const std::string& why) {
        problems_.Report(problem::kAnimationFrameSizeSmall, [&] { return Of(clip) + ": " + why; });
    }

    // Reads the keyframe of `size` words at word `start` (inside the
    // frames); false, keeping nothing, when its turns need more words.
    bool ReadKeyframeAt(std::size_t start, std::size_t size, MoveableAnimations* out) {
        // The caller's fit check keeps start + size inside the frame words.
        const std::uint16_t* words = level_.frames.data() + start;
        const std::size_t rotationsBefore = out != nullptr ? out->rotations.size() : 0;
        std::size_t used = kKeyframeHeaderWords;
        for (std::size_t mesh = 0; mesh < meshCount_; ++mesh) {
            MeshAngles angles;
            // A return of 0 is taken as turns needing more words than remain in this keyframe.
            const std::size_t taken = UnpackRotation(words + used, size - used, &angles);
            if (taken == 0) {
                // Drops the turns already pushed for this keyframe's earlier meshes, so the
                // rotations stay in step with bounds and offsets.
                if (out != nullptr) out->rotations.resize(rotationsBefore);
                return false;
            }
            if (out != nullptr) out->rotations.push_back(QuaternionFromAngles(angles));
            used += taken;
        }
        if (out == nullptr) {
            *wordBudget_ -= std::min(*wordBudget_, size);
            return true;
        }
        std::array<std::int16_t, 6> bounds;
        // The header's first six words are signed bounds and the next three the signed offset.
        // They are pushed only after every turn is read.
        for (std::size_t i = 0; i < 6; ++i) bounds[i] = static_cast<std::int16_t>(words[i]);
        out->bounds.push_back(bounds);
        out->offsets.push_back(Vec3{static_cast<float>(static_cast<std::int16_t>(words[6])),
                                    static_cast<float>(static_cast<std::int16_t>(words[7])),
                                    static_cast<float>(static_cast<std::int16_t>(words[8]))});
        return true;
    }

    const trLevel& level_;
    std::size_t moveable_;
    std::size_t meshCount_;
    std::size_t frameWords_;
    WorldProblems& problems_;
    std::size_t* wordBudget_;
};

// Keyframe 0: the moveable's resting keyframe, as the pose decode reads it.
void AddRestingKeyframe(const trLevel& level, std::size_t moveable, MoveableAnimations& out) {
    world::Keyframe rest;
    // With no animation (0xFFFF) nothing is read, and the default keyframe is kept.
    if (level.moveables[moveable].animation != 0xFFFF) {
        ReadKeyframe(level.frames.data(), Held(level.frames, level.numFrames),
                     level.moveables[moveable].frameOffset / 2, out.meshCount, &rest);
    }
    out.bounds.push_back(rest.bounds);
    out.offsets.push_back(rest.offset);
    for (std::size_t mesh = 0; mesh < out.meshCount; ++mesh) {
        // Meshes past those read get a default Quaternion, so keyframe 0 also holds meshCount
        // turns.
        out.rotations.push_back(mesh < rest.rotations.size() ? QuaternionFromAngles(rest.rotations[mesh])
                                                             : Quaternion{});
    }
}

}  // namespace

AnimationClip ReadAnimationRecord(const trLevel& level, std::uint32_t index, const AnimationRange& range) {
    const std::uint32_t first = range.first, end = range.end;
    const auto stored = records::ReadRecord<records::Animation>(level.animations, index);
    AnimationClip clip;
    clip.index = index;
    clip.frameOffset = stored.frameOffset;
    clip.frameRate = stored.frameRate;
    clip.frameSize = stored.frameSize;
    clip.state = stored.state;
    clip.frameStart = stored.frameStart;
    clip.frameEnd = stored.frameEnd;
    clip.nextAnimation = stored.nextAnimation;
    clip.nextFrame = stored.nextFrame;
    // nextClip is set only when the next animation lies in this moveable's range, as its place
    // there. For example, with first = 100, end = 110 and next = 103, it gives 3.
    if (clip.nextAnimation >= first && clip.nextAnimation < end)
        clip.nextClip = static_cast<std::int32_t>(clip.nextAnimation - first);
    if (clip.frameRate > 0 && clip.frameEnd >= clip.frameStart)
        clip.keyframeCount = (std::uint32_t{clip.frameEnd} - clip.frameStart) / clip.frameRate + 1;
    return clip;
}

MoveableAnimations DecodeAnimations(const trLevel& level, const std::vector<AnimationRange>& ranges,
                                    std::size_t moveable, WorldProblems& problems) {
    MoveableAnimations out;
    out.moveable = static_cast<std::uint32_t>(moveable);
    out.meshCount = level.moveables[moveable].numMeshes;
    // Mesh tree problems go to a discarding list here.
    WorldProblems quiet(ProblemList::Discarded());
    out.links = ReadMeshTreeLinks(level, moveable, out.meshCount, quiet);
    AddRestingKeyframe(level, moveable, out);
    // With an output the budget is never consulted, so this value is unused.
    std::size_t unbounded = 0;
    // at() throws std::out_of_range for a moveable past the ranges.
    AnimationWalk(level, moveable, problems, &unbounded).Walk(ranges.at(moveable), &out);
    return out;
}

MoveableAnimations DecodeAnimations(const trLevel& level, std::size_t moveable, ProblemList& problemList) {
    WorldProblems problems(problemList);
    // Works out the whole level's ranges on every call.
    return DecodeAnimations(level, AnimationRanges(level), moveable, problems);
}

void ReportAnimationProblems(const trLevel& level, WorldProblems& problems) {
    // When Listing() is false, no animation is walked.
    if (!problems.Listing()) return;
    const std::vector<AnimationRange> ranges = AnimationRanges(level);
    // One budget is shared by all moveables, so once it is spent, later ones get only their
    // records and keyframe extents checked.
    std::size_t wordBudget = kCheckedWordBudget;
    for (std::size_t m = 0; m < ranges.size(); ++m)
        AnimationWalk(level, m, problems, &wordBudget).Walk(ranges[m], nullptr);
}

}  // namespace world
