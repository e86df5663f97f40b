/*
 * Poses the world's animated items. The constructor groups the items by moveable and decodes each
 * moveable's animations only once, keeping only the moveables that have clips. Each PlaceAt call
 * computes one pose per moveable from its first clip, then gives each of its items that pose under
 * the item's own transform. The pose and part buffers are members reused from item to item, so the
 * vector handed to `place` is valid only during that call.
 */
#include "item_animation.h"

#include <cmath>
#include <cstdint>

namespace world {

namespace {

constexpr double kTicksPerSecond = 30.0;

}  // namespace

ItemAnimation::ItemAnimation(const World& world,
                             const std::function<MoveableAnimations(std::size_t moveable)>& animationsOf) {
    // New slots are filled with -2, so a moveable first seen at a high index leaves every lower
    // unseen moveable still unasked.
    std::vector<std::int32_t> slotOf;  // by moveable: -2 not asked yet, -1 no animations
    for (std::size_t index = 0; index < world.items.size(); ++index) {
        const ItemPlacement& item = world.items[index];
        // Markers and items with no moveable have nothing to animate.
        if (item.pose == kMarker || item.moveable < 0) continue;
        const auto moveable = static_cast<std::size_t>(item.moveable);
        if (moveable >= slotOf.size()) slotOf.resize(moveable + 1, -2);
        if (slotOf[moveable] == -2) {
            MoveableAnimations animations = animationsOf(moveable);
            // Set to -1 before the check, so a moveable without clips is decoded only once,
            // however many items use it.
            slotOf[moveable] = -1;
            if (!animations.clips.empty()) {
                slotOf[moveable] = static_cast<std::int32_t>(moveables_.size());
                moveables_.emplace_back(std::move(animations), std::vector<std::size_t>{});
            }
        }
        // Only moveables with clips collect items, so every entry of moveables_ has a first clip
        // for PlaceAt.
        if (slotOf[moveable] >= 0) moveables_[static_cast<std::size_t>(slotOf[moveable])].second.push_back(index);
    }
}

void ItemAnimation::PlaceAt(const World& world, double seconds, const Place& place) {
    for (const auto& [animations, items] : moveables_) {
        // One loop lasts LastTick + 1 ticks. With a last tick of 29 the loop is 30 ticks, so 2.5
        // s, which is 75 ticks, wraps to tick 15.
        const double loop = static_cast<double>(animations.clips[0].LastTick()) + 1.0;
        // The pose is computed once per moveable, which is why every item of that moveable stands
        // alike.
        PoseAtTick(animations, 0, static_cast<float>(std::fmod(seconds * kTicksPerSecond, loop)), scratch_, pose_);
        for (const std::size_t index : items) {
            const ItemPlacement& item = world.items[index];
            // Part i in the world is the item's transform times part i of the shared pose.
            parts_.resize(pose_.size());
            for (std::size_t part = 0; part < pose_.size(); ++part) parts_[part] = item.transform * pose_[part];
            place(index, parts_);
        }
    }
}

void ItemAnimation::PlaceAtRest(const World& world, const Place& place) {
    for (const auto& [animations, items] : moveables_) {
        for (const std::size_t index : items) {
            const ItemPlacement& item = world.items[index];
            // Every part starts as a default Affine; parts that the item's world pose does not
            // list keep that value.
            parts_.assign(animations.meshCount, Affine{});
            for (const PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes) {
                // Pose meshes whose part lies past the moveable's mesh count are skipped rather
                // than growing the vector.
                if (posed.part < parts_.size()) parts_[posed.part] = item.transform * posed.transform;
            }
            place(index, parts_);
        }
    }
}

}  // namespace world
