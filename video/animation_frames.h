// The frames of an object's animation video: a moveable standing alone
// (world/lone_moveable.h, its item 0) playing one of its animations from
// its first tick to its last, frame f showing tick f x 30 / fps, turning
// about the vertical through its origin as it plays; seen from one camera
// that frames it at every tick and every turn.
#pragma once

#include <cstddef>
#include <optional>

#include "record_frames.h"
#include "world/moveable_animations.h"
#include "world/world.h"

namespace video {

inline constexpr double kTicksPerSecond = 30.0;
// A turn faster than this (degrees a second) is a blur at any rate.
inline constexpr double kFastestTurn = 3600.0;

// The seconds that clip `clip` plays: its last tick's time.
double ClipSeconds(const world::MoveableAnimations& animations, std::size_t clip);

// `world` and `animations` outlive the frames. Without `clip` (a moveable
// with no animation) the moveable keeps its resting pose; frames past the
// clip's last tick play it again from its first. `degreesPerSecond`
// turns the moveable as it plays (positive from +z toward +x).
FrameSource AnimationFrames(const world::World& world, const world::MoveableAnimations& animations,
                            std::optional<std::size_t> clip, float degreesPerSecond, int fps, std::size_t count,
                            float aspect);

}  // namespace video
