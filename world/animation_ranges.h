// Which of the level's animations belong to which moveable: a moveable's
// are the entries from its `animation` field up to the next larger
// `animation` field of any moveable, or the end of the array.
#pragma once

#include <cstdint>
#include <vector>

#include "level/tr_level.h"

namespace world {

struct AnimationRange {
    enum class Status : std::uint8_t {
        None,        // `animation` is 0xFFFF: the moveable has no animations
        Owned,       // [first, end) are its animations
        PastTheEnd,  // `animation` lies past the level's animations
        Shared,      // another moveable (`owner`, of a lower index) names the same first animation
    };
    Status status = Status::None;
    std::uint32_t first = 0, end = 0;  // empty unless Owned
    std::uint32_t owner = 0;           // for Shared

    std::uint32_t Count() const { return end - first; }
};

// One range per moveable of the level. Time O(m log m) for m moveables.
std::vector<AnimationRange> AnimationRanges(const trLevel& level);

}  // namespace world
