// The room a moveable takes as it animates: the box of its meshes in one
// pose, and the union of those boxes over a clip's ticks. Object mode and
// --view frame this extent, so the object stays in the picture at every
// tick, and the selection's box follows the pose shown.
#pragma once

#include <cstddef>
#include <vector>

#include "animation_pose.h"
#include "moveable_animations.h"
#include "world.h"

namespace world {

// Ticks looked at for a clip's extent: every one of a clip this long, and
// this many evenly spread (the first and the last among them) over a
// longer one, so a file claiming a clip of millions of ticks costs no more.
inline constexpr std::size_t kMostExtentTicks = 256;

// The box, in file coordinates, of `item`'s resolved meshes placed by
// `parts` (one matrix a part, in the moveable's own frame, as PoseAtTick
// gives them), the item's transform after them; a part without a matrix
// stands as its resting pose has it. Empty when the item has no pose.
Bounds PosedItemBounds(const World& world, const ItemPlacement& item, const std::vector<Affine>& parts);

// The union of PosedItemBounds over the ticks of clip `clip` looked at
// (see kMostExtentTicks); the resting pose's box when `clip` is not one
// of the animations' clips.
Bounds ClipExtent(const World& world, const ItemPlacement& item, const MoveableAnimations& animations, std::size_t clip,
                  PoseScratch& scratch);

}  // namespace world
