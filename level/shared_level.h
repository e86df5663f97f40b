// One level record read once and held by two owners: every array of the
// record is made shared, and a second record of the same values holds
// views of the same memory. No element is copied; each array lives while
// either record still holds it.
#pragma once

#include "tr_level.h"

// Makes every array of `level` (its rooms' too) shared, so that views of
// them can be made from a const record (LevelView).
void ShareLevelArrays(trLevel& level);

// A record of the same values as `level`, whose arrays are views of
// `level`'s. `level` must have been shared by ShareLevelArrays; throws
// std::logic_error otherwise. Throws std::bad_alloc when memory runs out.
trLevel LevelView(const trLevel& level);
