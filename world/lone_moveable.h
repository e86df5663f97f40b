// One moveable standing alone: what shows a level that has no rooms to
// show. Its world holds one room without faces, the place the moveable
// stands in: once, in its resting keyframe, as an item at the origin.
#pragma once

#include <cstddef>
#include <optional>

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "world.h"

namespace world {

// The moveable whose meshes that resolve hold the most faces (the first of
// equals); nothing when no moveable has a face. Linear in the level's
// moveables, mesh pointers and mesh data.
std::optional<std::size_t> MostDetailedMoveable(const trLevel& level);

// Which pose a lone moveable stands in: tick `tick` of its animation
// `animation` counted from its first (animation_pose.h). A moveable
// without that animation stands in its resting pose.
struct AnimationTick {
    std::size_t animation = 0;
    float tick = 0;
};

// The world of moveable `moveable` alone: an empty room 0 and in it one
// item at the origin, unturned, posed at `at`, with the meshes it uses
// decoded. Without a mesh that resolves, the world has no item. The
// moveable's animation problems are reported with the rest.
World DecodeLoneMoveable(const trLevel& level, std::size_t moveable, ProblemList& problems = ProblemList::Discarded(),
                         const AnimationTick& at = {});

}  // namespace world
