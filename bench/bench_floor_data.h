// The bench level's squares and floor data: lists of the usual kinds
// (slopes, openings, split floors, death, climbable walls, triggers of one
// to four actions, some naming cameras and flybys) on the rooms' squares,
// about `words` words of them in all.
#pragma once

#include <cstdint>

#include "level_writer.h"

// Needs the level's rooms; names items, cameras and flyby sequences below
// the counts given.
void AddFloorData(level_writer::Level& level, std::uint32_t words, std::uint32_t items, std::uint32_t cameras,
                  std::uint32_t seed);
