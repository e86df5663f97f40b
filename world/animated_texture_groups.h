// The animated texture groups: the first word counts the groups; each is a
// word n followed by n + 1 object texture indices.
#pragma once

#include <vector>

#include "hidden_data.h"
#include "level/tr_level.h"
#include "world_problems.h"

namespace world {

std::vector<AnimatedTextureGroup> DecodeAnimatedTextures(const trLevel& level, WorldProblems& problems);

}  // namespace world
