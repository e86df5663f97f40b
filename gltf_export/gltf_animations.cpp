/*
 * Builds a moveable's glTF animations clip by clip: ClipKeyTicks picks the ticks, TurnsAtTick
 * poses the moveable at each, and the poses become one time accessor shared by all the clip's
 * channels, a translation accessor for the first part and a rotation accessor per part, all
 * appended to the one GltfBuffer. Channels pairs each channel with a LINEAR sampler of its own,
 * and the finished animation goes into arrays.animations. Running totals of keys and channels over
 * all clips stop the export at the first clip that passes a budget.
 */
#include "gltf_animations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "gltf_axes.h"
#include "world/animation_pose.h"

namespace gltf_export {

namespace {

// A turn in file axes as glTF's (x, y, z, w): the axis change is a half
// turn about x, which keeps w and x and negates y and z. Normalised in
// double, and kept on the side of `previous` so that every blend between
// two keys takes the shorter arc.
std::array<float, 4> GltfTurn(const world::Quaternion& q, const std::array<float, 4>* previous) {
    double x = q.x, y = -q.y, z = -q.z, w = q.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    // A turn of zero length has no direction to normalise, so it becomes the identity (0, 0, 0,
    // 1).
    if (length > 0) {
        x /= length, y /= length, z /= length, w /= length;
    } else {
        x = y = z = 0, w = 1;
    }
    // q and -q are the same rotation. A negative dot product with the previous key (itself already
    // flipped where needed) means the shorter arc lies towards -q.
    if (previous != nullptr && x * (*previous)[0] + y * (*previous)[1] + z * (*previous)[2] + w * (*previous)[3] < 0) {
        x = -x, y = -y, z = -z, w = -w;
    }
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

// An animation's channels and samplers: each channel has a sampler of its
// own.
class Channels {
public:
    void Add(int input, int output, int node, const char* path) {
        samplers_.push_back({{"input", input}, {"interpolation", "LINEAR"}, {"output", output}});
        // The sampler index is read before this push. Both arrays grow by one per Add, so it
        // equals the index of the sampler just pushed.
        channels_.push_back({{"sampler", channels_.size()}, {"target", {{"node", node}, {"path", path}}}});
    }
    // Each Take leaves its array moved from, so it is called once per Channels.
    Json TakeChannels() { return std::move(channels_); }
    Json TakeSamplers() { return std::move(samplers_); }

private:
    Json channels_ = Json::array(), samplers_ = Json::array();
};

}  // namespace

std::vector<std::uint32_t> ClipKeyTicks(const world::AnimationClip& clip) {
    const std::uint32_t last = clip.LastTick();
    std::vector<std::uint32_t> ticks{0};
    // Example: frameRate 5, goodKeyframes 3, LastTick 12: lastGood = min(12, 10) = 10, giving
    // ticks 0, 5 and 10, and 12 is then appended. With no good keyframes or a zero rate, only 0
    // and the last tick remain.
    if (clip.goodKeyframes > 0 && clip.frameRate > 0) {
        const std::uint32_t lastGood = std::min(last, (clip.goodKeyframes - 1) * std::uint32_t{clip.frameRate});
        for (std::uint32_t tick = clip.frameRate; tick <= lastGood; tick += clip.frameRate) ticks.push_back(tick);
    }
    if (ticks.back() != last) ticks.push_back(last);
    return ticks;
}

void AddGltfAnimations(ModelArrays& arrays, GltfBuffer& buffer, const world::MoveableAnimations& animations,
                       const std::vector<int>& partNodes, std::optional<std::uint32_t> objectId, ProblemList& problems,
                       const ExportStages* stages) {
    const std::size_t parts = animations.meshCount;
    // A node list that does not match the part count writes no animations and lists no problem.
    if (parts == 0 || partNodes.size() != parts) return;
    std::vector<world::Quaternion> turns;
    std::size_t keyed = 0, channels = 0;
    for (std::size_t c = 0; c < animations.clips.size(); ++c) {
        if (stages != nullptr) stages->Step(static_cast<double>(c) / static_cast<double>(animations.clips.size()));
        const world::AnimationClip& clip = animations.clips[c];
        const std::vector<std::uint32_t> ticks = ClipKeyTicks(clip);
        // Each tick keys one turn per part, plus the translation, counted like a turn. Example: 16
        // parts and 31 ticks add 527 keys and 17 channels. The totals are checked before anything
        // of the clip is made, so earlier clips stay and this clip and all later ones are dropped.
        keyed += ticks.size() * (parts + 1);
        channels += parts + 1;
        if (keyed > kExportedTurnBudget || channels > kExportedChannelBudget) {
            problems.Add(problem::kAnimationsPastBudget, [&] {
                return "moveable " + std::to_string(animations.moveable) + ", from animation " +
                       std::to_string(clip.index);
            });
            return;
        }
        std::vector<float> times;
        std::vector<std::array<float, 3>> offsets;
        std::vector<std::vector<std::array<float, 4>>> rotations(parts);
        times.reserve(ticks.size());
        offsets.reserve(ticks.size());
        for (auto& keys : rotations) keys.reserve(ticks.size());
        for (const std::uint32_t tick : ticks) {
            world::Vec3 offset;
            // turns is reused across ticks and clips and is refilled here, together with the root
            // offset.
            world::TurnsAtTick(animations, c, static_cast<float>(tick), turns, &offset);
            // Seconds at 30 ticks a second, in double: tick 45 gives 1.5.
            times.push_back(static_cast<float>(tick / kTicksPerSecond));
            offsets.push_back(GltfPoint(offset));
            for (std::size_t part = 0; part < parts; ++part) {
                std::vector<std::array<float, 4>>& keys = rotations[part];
                // Each part is blended against its own previous key; its first key has none to
                // follow.
                keys.push_back(GltfTurn(turns[part], keys.empty() ? nullptr : &keys.back()));
            }
        }

        // The times carry bounds, which glTF requires on an animation's input accessor.
        const int input = buffer.AddScalars(times, true);
        Channels made;
        // Target 0 leaves the view without a target, as animation data is not vertex data.
        made.Add(input, buffer.AddVec3(offsets, false, 0), partNodes[0], "translation");
        for (std::size_t part = 0; part < parts; ++part)
            made.Add(input, buffer.AddVec4(rotations[part], 0), partNodes[part], "rotation");
        Json extras{{"animation", clip.index},
                    {"clip", c},
                    {"frameRate", clip.frameRate},
                    {"moveable", animations.moveable},
                    {"nextAnimation", clip.nextAnimation},
                    {"nextFrame", clip.nextFrame},
                    {"state", clip.state}};
        if (objectId) extras["objectId"] = *objectId;
        const Json animation{{"channels", made.TakeChannels()},
                             {"extras", std::move(extras)},
                             {"name", std::to_string(clip.index) + " state " + std::to_string(clip.state)},
                             {"samplers", made.TakeSamplers()}};
        arrays.animations.Add(animation);
    }
}

}  // namespace gltf_export
