// How much of the level's mesh data block there is to read.
#pragma once

#include <cstdint>

#include "problem_list.h"
#include "tr_level.h"

// The block's length in bytes: what its word count claims, but no more
// than the level data and the record hold. A claim past them is reported
// in `problems`.
std::uint32_t MeshBlockBytes(const trLevel& level, ProblemList& problems);
