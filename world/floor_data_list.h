// One square's floor-data list: a run of entries, each a header word and
// its own words, up to the entry whose header has bit 15 set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hidden_data.h"
#include "world_problems.h"

namespace world {

// What the entries' indices are checked against.
struct FloorDataTargets {
    std::size_t rooms = 0;
    std::size_t items = 0;
    std::size_t cameras = 0;
    std::array<bool, 256> flybySequences{};  // which sequence numbers have cameras
};

// The square a list is read for, named in problems.
struct SquareName {
    std::size_t room = 0;
    unsigned x = 0, z = 0;
    std::string Text() const;
};

struct FloorListRead {
    std::uint32_t wordCount = 0;  // words read from the start
    std::uint32_t firstEntry = 0, entryCount = 0;
};

// Decodes the list that starts at `start` (inside `words`), appending its
// entries and trigger actions to `data`. Reads at most `wordBudget` words:
// a list that runs off the words or the budget, or meets an unknown
// function, ends there with a problem. `where` names the square in the
// problems.
FloorListRead ReadFloorList(const std::vector<std::uint16_t>& words, std::uint32_t start, std::size_t wordBudget,
                            const FloorDataTargets& targets, HiddenData& data, WorldProblems& problems,
                            const SquareName& where);

}  // namespace world
