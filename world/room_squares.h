// Every room's squares and the floor-data lists they start, with the
// trigger entries found on them.
#pragma once

#include "floor_data_list.h"
#include "hidden_data.h"
#include "records/level_records.h"
#include "world_problems.h"

namespace world {

// A real level has a few thousand trigger squares, but squares that share
// a list of many triggers could name billions: the rest are left out.
inline constexpr std::size_t kMostTriggerPlaces = std::size_t{1} << 16;

// Fills data.rooms, data.tails, data.floorWords, data.entries,
// data.actions and data.triggers. A list that several squares start is
// read once and shared. The lists together read at most twice the floor
// data (and a little more), however much they overlap: time and memory
// stay linear in the file's size.
void DecodeRoomSquares(const records::LevelRecords& level, const FloorDataTargets& targets, HiddenData& data,
                       WorldProblems& problems);

}  // namespace world
