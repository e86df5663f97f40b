#pragma once
#include "problem_list.h"
#include "tr_level.h"

// Walks level->levelData (levelDataSize bytes) and fills every count and
// array of the level data block into *level. Nothing is cleared first: a
// field whose read is refused keeps its value. An early end of the block and
// bytes left after the trailer are added to `problems`, when given.
// Returns 1. Throws std::bad_alloc when an array cannot be allocated (arrays
// hold at most what the block supplies, so only when memory is short).
int ParseLevelData(trLevel* level);
int ParseLevelData(trLevel* level, ProblemList& problems);
