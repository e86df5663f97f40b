/*
 * Shares out the level's animation array among its moveables. Each valid first-animation index is
 * paired with its moveable and the pairs are sorted. Each distinct start then owns the animations
 * up to the next larger start, or to the end of the array. Later moveables with the same start are
 * marked Shared and name the lowest of them.
 */
#include "animation_ranges.h"

#include <algorithm>
#include <utility>

#include "level_reading.h"

namespace world {

namespace {

constexpr std::uint16_t kNoAnimation = 0xFFFF;

}  // namespace

std::vector<AnimationRange> AnimationRanges(const trLevel& level) {
    const std::size_t moveables = reading::Held(level.moveables, level.numMoveables);
    const auto animations = static_cast<std::uint32_t>(reading::Held(level.animations, level.numAnimations));
    std::vector<AnimationRange> ranges(moveables);
    // (first animation, moveable) of those that name one inside the array.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> starts;
    for (std::size_t m = 0; m < moveables; ++m) {
        const std::uint16_t first = level.moveables[m].animation;
        // An index of 0xFFFF leaves the default status, None.
        if (first == kNoAnimation) continue;
        if (first >= animations) {
            ranges[m].status = AnimationRange::Status::PastTheEnd;
            continue;
        }
        starts.emplace_back(first, static_cast<std::uint32_t>(m));
    }
    // Sorting by (first, moveable) puts equal starts together, with the lowest moveable index
    // first; that one becomes the owner.
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto [first, moveable] = starts[i];
        AnimationRange& range = ranges[moveable];
        if (i > 0 && starts[i - 1].first == first) {
            range.status = AnimationRange::Status::Shared;
            // If the previous entry is itself Shared, its owner is copied, so every Shared range
            // names the Owned one: three moveables starting at 5 all name the lowest of them.
            range.owner = ranges[starts[i - 1].second].status == AnimationRange::Status::Shared
                              ? ranges[starts[i - 1].second].owner
                              : starts[i - 1].second;
            continue;
        }
        std::size_t next = i + 1;
        while (next < starts.size() && starts[next].first == first) ++next;
        range.status = AnimationRange::Status::Owned;
        range.first = first;
        range.end = next < starts.size() ? starts[next].first : animations;
    }
    return ranges;
}

}  // namespace world
