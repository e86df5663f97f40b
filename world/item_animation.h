// Items that play their moveable's first animation, looping, as the level
// view's "Animate items" shows them: every item of a moveable stands in
// the same pose at a time. Plain data; whoever draws places the matrices.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "animation_pose.h"
#include "moveable_animations.h"
#include "world.h"

namespace world {

class ItemAnimation {
public:
    using Place = std::function<void(std::size_t item, const std::vector<Affine>& partMatrices)>;

    ItemAnimation() = default;
    // The posed items of `world` whose moveable has animations;
    // `animationsOf` decodes a moveable's, once each.
    ItemAnimation(const World& world, const std::function<MoveableAnimations(std::size_t moveable)>& animationsOf);

    bool empty() const { return moveables_.empty(); }
    // Each animated item's matrices in the world, a part each, at
    // `seconds` of play (30 ticks a second), handed to `place`.
    void PlaceAt(const World& world, double seconds, const Place& place);
    // The same in the resting pose, as the world places them.
    void PlaceAtRest(const World& world, const Place& place);

private:
    std::vector<std::pair<MoveableAnimations, std::vector<std::size_t>>> moveables_;  // and their items
    PoseScratch scratch_;
    std::vector<Affine> pose_, parts_;
};

}  // namespace world
