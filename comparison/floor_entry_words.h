// A square's floor-data entry in plain words, as the square tool says it
// without its links: "Pad trigger, mask 11111: activates item 3",
// "Opening into room 2", "Floor slope: x 2, z -1".
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "world/hidden_data.h"

namespace comparison {

// A trigger stops naming its actions once its words pass `most` bytes.
std::string FloorEntryWords(const world::HiddenData& hidden, const world::FloorEntry& entry,
                            std::size_t most = std::numeric_limits<std::size_t>::max());
// Every entry of the square's list, joined by "; "; empty for none. Past
// `most` bytes the words are cut and end in "...": a list of thousands of
// actions costs no more than its words shown.
std::string SquareFloorWords(const world::HiddenData& hidden, const world::Square& square, std::size_t most);

}  // namespace comparison
