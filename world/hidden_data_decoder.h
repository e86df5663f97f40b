// Decodes the hidden data (hidden_data.h) from a loaded level record.
#pragma once

#include "hidden_data.h"
#include "level/problem_list.h"
#include "records/level_records.h"

namespace world {

// Reads only inside the level's arrays, checking every index: what names
// nothing is kept as stored, marked, and reported in `problems`, one line
// per kind (world_problems.h). Time and memory are linear in the level's
// size.
HiddenData DecodeHiddenData(const records::LevelRecords& level, ProblemList& problems = ProblemList::Discarded());

// What the hidden data holds, counted for reports (--info).
struct HiddenDataCounts {
    std::size_t triggers = 0;
    std::size_t cameras = 0;  // sinks not counted
    std::size_t sinks = 0;
    std::size_t flybySequences = 0;
    std::size_t soundSources = 0;
    std::size_t lights = 0;
    std::size_t aiObjects = 0;
    std::size_t roomSprites = 0;
};
HiddenDataCounts CountHiddenData(const HiddenData& data);

}  // namespace world
