// One static mesh standing alone: what the level view's object mode shows
// of it. Its world holds one room without faces and in it one placement of
// the static mesh at the origin, unturned, in full light.
#pragma once

#include <cstddef>

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "world.h"

namespace world {

// Without a static mesh `staticMesh` or a mesh that resolves, the world has
// no placement (and the problem is listed).
World DecodeLoneStatic(const trLevel& level, std::size_t staticMesh, ProblemList& problems = ProblemList::Discarded());

}  // namespace world
