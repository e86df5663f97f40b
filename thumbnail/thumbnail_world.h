// What a thumbnail shows of a level: its rooms alone (their static meshes
// and items would be specks at that size), or, when no room has a face,
// the moveable with the most faces standing alone.
#pragma once

#include <optional>

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "world/world.h"

// Nothing when the level has neither a room with a face nor a moveable
// with a face. Problems found on the way are added to `problems`.
std::optional<World> ThumbnailWorld(const trLevel& level, ProblemList* problems);
